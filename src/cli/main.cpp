// tarnek-cli-qt: every command of tarnek-cli, for the commands that need Qt's image codecs.
// Users call tarnek-cli, which runs the document commands itself and hands the rest here.
#include "Help.h"

namespace {

// Every command has its function here; nothing is handed on.
int NoHandOff(char**) { return 1; }

}  // namespace

namespace cli {
void InstallQtPictures();  // CliPictureQt.cpp
}

int main(int argc, char** argv) {
    cli::InstallQtPictures();
    return cli::Main(argc, argv, NoHandOff);
}
