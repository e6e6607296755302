// libFuzzer target: the .ico/.cur reader on any bytes.
#include "CheckIcon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckIcon(data, size);
    return 0;
}
