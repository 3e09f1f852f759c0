/*
 * Runs a script on the page a browser shows and turns the page's asynchronous answer into a return
 * value by turning the event loop until the answer comes.
 */
#include "PageScript.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

#include "platform/WebBrowser.h"

namespace kvq::test {

QVariant evaluate(WebBrowser& browser, const QString& script)
{
    // Shared, so an answer arriving after the wait has given up still writes into live storage.
    auto result = std::make_shared<std::optional<QVariant>>();
    browser.view()->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, 60'000))
        return {};
    return result->value_or(QVariant());
}

}  // namespace kvq::test
