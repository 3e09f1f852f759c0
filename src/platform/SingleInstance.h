#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace kvq {

// One running instance per build and user: the first start listens on a local
// socket named after the title in the user's runtime folder; a later start asks
// it to raise its window and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);

    // True when this process is the running instance from now on; false when
    // another one runs (it has been asked to raise its window).
    bool claim(const QString& title);

    static QString serverName(const QString& title);

signals:
    void raiseRequested();

private:
    QLocalServer* server_ = nullptr;
};

}  // namespace kvq
