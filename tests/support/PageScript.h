#pragma once

#include <QString>
#include <QVariant>

namespace kvq {
class WebBrowser;
}  // namespace kvq

namespace kvq::test {

// What a script run on the page shown gives back; invalid when it gave nothing within a minute.
QVariant evaluate(WebBrowser& browser, const QString& script);

}  // namespace kvq::test
