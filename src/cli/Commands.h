#pragma once
// One function per command; each takes the arguments after the command name and answers the
// process exit status.
#include <QStringList>

namespace cli {

int CmdInfo(QStringList args);
int CmdCopy(QStringList args);
int CmdExport(QStringList args);
int CmdNew(QStringList args);
int CmdPalette(QStringList args);
int CmdReduce(QStringList args);
int CmdFilter(QStringList args);

}  // namespace cli
