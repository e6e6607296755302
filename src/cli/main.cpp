// tarnek-cli-qt: every command of tarnek-cli, for the commands that need Qt's image codecs.
// Users call tarnek-cli, which runs the document commands itself and hands the rest here.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

#include "CliCommon.h"
#include "Commands.h"
#include "DocumentCommands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(QStringList);
    const char* usage;
};

// The toolkit-free document commands, reached with the same QStringList as the others.
template <int (*Run)(cli::Args)>
int Plain(QStringList args) {
    cli::Args plain;
    for (const QString& a : args) plain.push_back(a.toLocal8Bit().toStdString());
    return Run(plain);
}

constexpr Command kCommands[] = {
    {"info", Plain<cli::RunInfo>, "info [--json] FILE"},
    {"copy", Plain<cli::RunCopy>, "copy IN OUT [--png keep|all|none]"},
    {"export", cli::CmdExport, "export FILE INDEX OUT.png"},
    {"new", Plain<cli::RunNew>, "new [--cursor] OUT"},
    {"palette", cli::CmdPalette,
     "palette NAME [--from PICTURE [--index N]] [--colors N] [--level L] [--sort] OUT.pal\n"
     "      NAME: grey, ega, spectrum, halftone0 .. halftone4, websafe, xp, optimal"},
    {"reduce", cli::CmdReduce,
     "reduce PICTURE OUT.bmp --depth 1|4|8 --palette NAME|FILE.pal [--dither] [--index N]"},
    {"filter", cli::CmdFilter,
     "filter PICTURE OUT.png --op NAME[=ARGS] ... [--index N]\n"
     "      NAME: soften[=s], sharpen[=s], despeckle, colorize=RRGGBB, grey, negative,\n"
     "            shadow=dx,dy,p, fade, scanlines"},
    {"effect", cli::CmdEffect,
     "effect FILE OUT --op OP ... [--index N]\n"
     "      OP: flip-h, flip-v, rotate-left, rotate-right, or a filter NAME[=ARGS] as above"},
    {"fixmask", cli::CmdFixMask, "fixmask FILE OUT [--index N]"},
    {"import", cli::CmdImport,
     "import PICTURE OUT.ico|OUT.cur [--sizes 16,24,32,48,64,128,256] [--custom WxH] [--8bit] [--4bit]\n"
     "      [--1bit] [--diffuse] [--resample] [--stretch] [--pick X,Y] [--hotspot X,Y]\n"
     "      (an OUT.cur is a cursor, its hot spot X,Y in every format; 0,0 by default)"},
    {"xcursor", Plain<cli::RunXcursor>,
     "xcursor IN.cur|IN.ani OUT   or   xcursor IN OUT.cur|OUT.ico|OUT.ani   (OUT or IN an Xcursor file)"},
    {"theme", Plain<cli::RunTheme>,
     "theme SET_DIR OUT_THEME_DIR [--name NAME]   (SET_DIR: Arrow.cur, Wait.ani, ... by Windows role)"},
    {"pack", cli::CmdPack, "pack OUT.ico PICTURE[*FACTOR] ...   (each picture one 32-bit format)"},
};

void Usage(FILE* to) {
    std::fputs("usage: tarnek-cli COMMAND [ARGS]\n", to);
    for (const Command& c : kCommands) std::fprintf(to, "  tarnek-cli %s\n", c.usage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage(stderr);
        return 1;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        Usage(stdout);
        return 0;
    }
    QStringList args;
    for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    for (const Command& c : kCommands)
        if (std::strcmp(argv[1], c.name) == 0) return c.run(args);
    return cli::Fail(QStringLiteral("unknown command '%1' (try --help)").arg(QString::fromLocal8Bit(argv[1])));
}
