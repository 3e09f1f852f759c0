/*
 * Catches exceptions thrown during event delivery and passes their message, or an empty one for
 * non-standard throws, to showException; the event then counts as unhandled.
 */
#include "frame/Application.h"

#include <exception>

#include "platform/Platform.h"

namespace kvq {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showException(error.what());
    } catch (...) {
        showException("");
    }
    return false;
}

}  // namespace kvq
