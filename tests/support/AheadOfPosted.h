#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace kvq::test {

// Runs what it is given once the event loop takes over again, ahead of the events posted
// before, as a key press on a busy machine may come before what the web engine has posted.
class AheadOfPosted : public QObject {
public:
    explicit AheadOfPosted(std::function<void()> run)
        : run_(std::move(run))
    {
    }
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        run_();
        return true;
    }

private:
    std::function<void()> run_;
};

}  // namespace kvq::test
