#pragma once

#include <QString>
#include <QStringList>

namespace pendrako {

// The machines whose programs use the product's databases. The server answers from its own list
// of connections, read on its master database; the embedded engine keeps no such list, and the
// sessions that the programs record answer instead.
class ProductConnections {
public:
    // Reads which engine the main alias names.
    ProductConnections();

    // Connects to the server's master database, through the login window on first use; 0 when
    // connected or when the engine needs no connection, otherwise the connect answer (the
    // connection has shown its own warning).
    int Connect();
    // The machines, each once.
    QStringList Machines() const;

    // Each machine quoted, one per line, as the messages list them.
    static QString MachineList(const QStringList& machines);

private:
    QString m_statement;
};

}  // namespace pendrako
