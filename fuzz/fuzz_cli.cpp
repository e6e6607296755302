// libFuzzer target: tarnek-cli's arguments. The input is a command line, one argument per
// NUL-separated field, the first naming the command. Parsing never faults; a refusal always
// says why, and an accepted request holds only values its command can run with.
#include <QStringList>

#include <cstdint>
#include <cstdlib>

#include "cli/CliArgs.h"
#include "cli/CliCommon.h"
#include "image/cPalette.h"

namespace {

bool IsOption(const QString& text) { return text.startsWith(QLatin1String("--")); }

void CheckPalette(const cli::PaletteRequest& r) {
    if (IsOption(r.name) || IsOption(r.out)) std::abort();
    if (r.hasColors && (r.colors < 1 || r.colors > cPalette::MaxEntries)) std::abort();
    if (r.level < 1 || r.level > 8) std::abort();
    if (r.name == QLatin1String("optimal") && r.from.isEmpty()) std::abort();
    if (r.name != QLatin1String("optimal") && (!r.from.isEmpty() || r.hasLevel)) std::abort();
    if (!r.index.isEmpty() && r.from.isEmpty()) std::abort();
}

void CheckReduce(const cli::ReduceRequest& r) {
    if (r.depth != 1 && r.depth != 4 && r.depth != 8) std::abort();
    if (r.palette.isEmpty() || IsOption(r.picture) || IsOption(r.out)) std::abort();
}

void CheckImport(const cli::ImportRequest& r) {
    if (mImport::CheckChoices(r.choices) != mImport::Refusal::None) std::abort();
    const mImport::Choices& c = r.choices;
    if (c.size[mImport::SizeBoxes - 1] &&
        (c.customWidth < mImport::CustomMin || c.customWidth > mImport::CustomMax ||
         c.customHeight < mImport::CustomMin || c.customHeight > mImport::CustomMax))
        std::abort();
    if (r.hasPick && (r.pickX < 0 || r.pickY < 0)) std::abort();
    if (r.hotSpotX < 0 || r.hotSpotY < 0 || (!r.cursor && (r.hotSpotX || r.hotSpotY))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList args;
    for (const QByteArray& field : bytes.split('\0')) args << QString::fromLocal8Bit(field);
    const QString command = args.takeFirst();
    QString error;
    bool accepted = false;
    if (command == QLatin1String("export")) {
        cli::ExportRequest r;
        accepted = cli::ParseExport(args, r, error);
    } else if (command == QLatin1String("palette")) {
        cli::PaletteRequest r;
        if ((accepted = cli::ParsePalette(args, r, error))) CheckPalette(r);
    } else if (command == QLatin1String("reduce")) {
        cli::ReduceRequest r;
        if ((accepted = cli::ParseReduce(args, r, error))) CheckReduce(r);
    } else if (command == QLatin1String("filter")) {
        cli::FilterRequest r;
        if ((accepted = cli::ParseFilter(args, r, error)) && (r.filters.empty() || IsOption(r.picture) || IsOption(r.out)))
            std::abort();
    } else if (command == QLatin1String("import")) {
        cli::ImportRequest r;
        if ((accepted = cli::ParseImport(args, r, error))) CheckImport(r);
    } else {
        return 0;
    }
    if (!accepted) {
        const QString line = cli::OneLine(error);
        if (error.isEmpty() || line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) std::abort();
    }
    return 0;
}
