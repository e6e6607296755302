// libFuzzer target: tarnek-cli's arguments. The input is a command line, one argument per
// NUL-separated field, the first naming the command. Every command of the table is reached
// through the argument toolkit and its own reading of the command line; no job is run, so no
// file is touched. Reading never faults; a refusal always says why on one line, and an accepted
// request holds only values its command can run with.
#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/CommandTable.h"
#include "cli/Help.h"
#include "cli/PictureRequests.h"
#include "image/cPalette.h"

namespace {

// What the user sees of a refusal: one line, whatever the echoed arguments hold.
void CheckRefusal(const std::string& error) {
    const std::string line = cli::OneLine(error);
    if (error.empty() || line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) std::abort();
}

void CheckPalette(const cli::PaletteRequest& r) {
    if (r.hasColors && (r.colors < 1 || r.colors > cPalette::MaxEntries)) std::abort();
    if (r.level < 1 || r.level > 8) std::abort();
    if (r.name == "optimal" && r.from.empty()) std::abort();
    if (r.name != "optimal" && (!r.from.empty() || r.hasLevel)) std::abort();
    if (!r.index.empty() && r.from.empty()) std::abort();
}

void CheckReduce(const cli::ReduceRequest& r) {
    if (r.depth != 1 && r.depth != 4 && r.depth != 8) std::abort();
    if (r.palette.empty()) std::abort();
}

void CheckImport(const cli::ImportRequest& r) {
    const mImportBuild::Request& m = r.make;
    if (mImportBuild::CheckChoices(m.choices) != mImportBuild::Refusal::None) std::abort();
    const mImportBuild::Choices& c = m.choices;
    if (c.size[mImportBuild::SizeBoxes - 1] &&
        (c.customWidth < mImportBuild::CustomMin || c.customWidth > mImportBuild::CustomMax ||
         c.customHeight < mImportBuild::CustomMin || c.customHeight > mImportBuild::CustomMax))
        std::abort();
    if (m.hasPick && (m.pickX < 0 || m.pickY < 0)) std::abort();
    if (m.hotSpotX < 0 || m.hotSpotY < 0 || (!m.cursor && (m.hotSpotX || m.hotSpotY))) std::abort();
    if (r.pictures.empty() || (r.outputDir.empty() && r.pictures.size() != 1)) std::abort();
}

// The request a command's own reading makes, checked against what its command relies on.
template <typename Request, typename Error>
void CheckRequest(bool (*read)(const cli::cArgs&, Request&, Error&), const cli::cArgs& args,
                  void (*check)(const Request&)) {
    Request r;
    Error error;
    if (read(args, r, error)) check(r);
    else CheckRefusal(error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<std::string> words;
    for (const QByteArray& field : bytes.split('\0')) words.push_back(field.toStdString());
    if (words.empty()) return 0;
    const cli::Command* command = cli::FindCommand(words.front());
    if (!command) return 0;
    if (!command->prepare) std::abort();  // tarnek-cli-qt runs every command
    words.erase(words.begin());
    cli::cArgs args;
    std::string error;
    if (!args.Read(*command, words, error)) {
        CheckRefusal(error);
        return 0;
    }
    if (args.HelpAsked()) {
        if (cli::CommandHelp(*command).empty()) std::abort();
        return 0;
    }
    const cli::Job job = command->prepare(args, error);
    if (!job) CheckRefusal(error);
    const std::string name = command->name;
    if (name == "palette") {
        CheckRequest(cli::ReadPalette, args, CheckPalette);
    } else if (name == "reduce") {
        CheckRequest(cli::ReadReduce, args, CheckReduce);
    } else if (name == "filter") {
        CheckRequest<cli::FilterRequest, std::string>(cli::ReadFilter, args, [](const cli::FilterRequest& r) {
            if (r.filters.empty()) std::abort();
        });
    } else if (name == "import") {
        CheckRequest(cli::ReadImport, args, CheckImport);
    }
    return 0;
}
