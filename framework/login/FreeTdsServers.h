#pragma once

#include <QString>
#include <QStringList>

namespace fw::login {

// The SQL Servers FreeTDS knows: the sections of its configuration files.
class FreeTdsServers {
public:
    // The section names of one file's text, in order, each once (letter case ignored); the
    // [global] section and comment lines (";" or "#") are left out.
    static QStringList parse(const QString& text);
    // $FREETDSCONF when set, else ~/.freetds.conf and /etc/freetds/freetds.conf.
    static QStringList configFiles();
    // The servers of every configuration file that can be read, each once.
    static QStringList configured();
};

}  // namespace fw::login
