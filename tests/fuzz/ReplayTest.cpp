// Replays the inputs that once made a fuzz target fail through that same target, built here
// without the fuzzer: a fault comes back as a failed (or, under the sanitizers, aborted) test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ParamName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::string> Inputs() {
    std::vector<std::string> names;
    for (const QString& name : QDir(QStringLiteral(REPLAY_FOLDER)).entryList(QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

class Replay : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        if (LLVMFuzzerInitialize) {
            int argc = 0;
            char** argv = nullptr;
            LLVMFuzzerInitialize(&argc, &argv);
        }
    }
};

TEST_P(Replay, InputPassesTheTarget) {
    QFile file(QDir(QStringLiteral(REPLAY_FOLDER)).filePath(QString::fromStdString(GetParam())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 0);
}

INSTANTIATE_TEST_SUITE_P(Regressions, Replay, ::testing::ValuesIn(Inputs()), ParamName::Printed());
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
