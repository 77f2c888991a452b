// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_starter.h"

#include <QProcess>
#include <QStringList>

namespace sonorix {

bool DetachedStarter::Start(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace sonorix
