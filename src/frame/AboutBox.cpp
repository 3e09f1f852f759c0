/*
 * Builds a fixed-size about dialog whose pictures are painted in code and whose texts come from
 * the current language. The constructor places each widget at absolute coordinates, some taken
 * from the dialog's width and height, and makes the dialog the event filter of two widgets.
 * eventFilter turns a mouse release on the web-address label into openWebSite and a double click
 * in the update record into toggleHiddenPicture, and consumes both events.
 */
#include "frame/AboutBox.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "core/texts/Language.h"
#include "platform/Platform.h"

namespace kvq {

namespace {

QString qs(const std::string& text)
{
    // Reads the std::string as UTF-8.
    return QString::fromStdString(text);
}

// The program's emblem: a yield sign over a crossing, drawn here.
QPixmap emblem(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Proportions at 60 by 57: grey bars 9.6 wide from x 25.2 and 9.1 high from y 23.9 form the
    // crossing, and the triangle's corners sit at (12, 10.3), (48, 10.3) and (30, 46.7), drawn
    // with a pen max(2, 60/14), about 4.3 wide.
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(w * 0.42, 0, w * 0.16, h), QColor(90, 90, 90));
    p.fillRect(QRectF(0, h * 0.42, w, h * 0.16), QColor(90, 90, 90));
    QPolygonF sign{QPointF(w * 0.2, h * 0.18), QPointF(w * 0.8, h * 0.18), QPointF(w * 0.5, h * 0.82)};
    p.setPen(QPen(QColor(200, 0, 0), std::max(2.0, w / 14)));
    p.setBrush(Qt::white);
    p.drawPolygon(sign);
    return pixmap;
}

// The update record's icon: a page with lines.
QPixmap recordIcon(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF page(size.width() * 0.2, size.height() * 0.1, size.width() * 0.6, size.height() * 0.8);
    p.setPen(QPen(QColor(0, 128, 192), 2));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(page);
    for (int i = 1; i <= 4; ++i) {
        // Lines fall at 1/5 to 4/5 of the page height, inset 6 pixels on each side; at 73 by 73
        // the page spans 14.6 to 58.4 across and 7.3 to 65.7 down, so the lines are about 11.7
        // pixels apart.
        qreal y = page.top() + page.height() * i / 5.0;
        p.drawLine(QPointF(page.left() + 6, y), QPointF(page.right() - 6, y));
    }
    return pixmap;
}

// The picture a double click on the record shows: the T and four-leg outlines.
QPixmap hiddenPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(255, 255, 200));
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0, 64, 128), 3));
    // Integer division: at 73 by 65 the bar runs along y 21 from x 5 to 68, and the stem runs down
    // x 36 to y 60.
    p.drawLine(5, size.height() / 3, size.width() - 5, size.height() / 3);
    p.drawLine(size.width() / 2, size.height() / 3, size.width() / 2, size.height() - 5);
    return pixmap;
}

}  // namespace

AboutBox::AboutBox()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("AboutBox");
    const Language& language = buildLanguage();
    const FrameTexts& t = *language.frame;
    setWindowTitle(qs(t.aboutCaption));
    const bool english = language.code == "en";
    // This must come before the geometry below, which reads width() and height(): at 497 by 280
    // the panel is 481 wide, the group box 465 and the record 365, and the OK button lands at
    // (211, 244).
    setFixedSize(english ? QSize(497, 280) : QSize(499, 275));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(8, 8, width() - 16, 225);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(emblem(QSize(60, 57)));
    ProgramIcon->setGeometry(8, 8, 60, 57);

    ProductName = new QLabel(qs(t.aboutMaker), Panel1);
    ProductName->setObjectName("ProductName");
    ProductName->setGeometry(88, 8, 270, 18);
    Version = new QLabel(qs(t.aboutProduct), Panel1);
    Version->setObjectName("Version");
    Version->setGeometry(88, 30, 270, 18);
    Comments = new QLabel(Panel1);
    Comments->setObjectName("Comments");
    // The address is HTML-escaped before it is wrapped in underline markup, so its characters show
    // literally.
    Comments->setText(QString("<u>%1</u>").arg(qs(t.aboutWebAddress).toHtmlEscaped()));
    Comments->setCursor(Qt::PointingHandCursor);
    Comments->setWordWrap(true);
    Comments->setGeometry(88, 52, 270, 18);
    Comments->installEventFilter(this);
    Copyright = new QLabel(qs(t.aboutRights), Panel1);
    Copyright->setObjectName("Copyright");
    Copyright->setWordWrap(true);
    Copyright->setGeometry(88, 74, 270, 32);

    Img_hide = new QLabel(Panel1);
    Img_hide->setObjectName("Img_hide");
    Img_hide->setPixmap(hiddenPicture(QSize(73, 65)));
    Img_hide->setGeometry(380, 40, 73, 65);
    // Hidden at start; toggleHiddenPicture moves it and flips its visibility.
    Img_hide->hide();

    gbox_update = new QGroupBox(qs(t.aboutUpdateGroup), Panel1);
    gbox_update->setObjectName("gbox_update");
    gbox_update->setGeometry(8, 112, Panel1->width() - 16, 105);
    Image1 = new QLabel(gbox_update);
    Image1->setObjectName("Image1");
    Image1->setPixmap(recordIcon(QSize(73, 73)));
    Image1->setGeometry(8, 22, 73, 73);
    Memo_update = new QPlainTextEdit(gbox_update);
    Memo_update->setObjectName("Memo_update");
    Memo_update->setReadOnly(true);
    Memo_update->setPlainText(qs(t.aboutUpdateRecord));
    Memo_update->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_update->setStyleSheet("QPlainTextEdit { background: rgb(234, 234, 234); color: rgb(0, 128, 192); "
                               "font-weight: bold; }");
    Memo_update->setGeometry(90, 22, gbox_update->width() - 100, 73);
    // The filter goes on the viewport because a scroll area's mouse events arrive there, not at
    // the editor itself.
    Memo_update->viewport()->installEventFilter(this);

    OKButton = new QPushButton(qs(t.aboutOk), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setGeometry((width() - 75) / 2, height() - 36, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // A release of any button counts, and returning true keeps the label from handling it.
    if (watched == Comments && event->type() == QEvent::MouseButtonRelease) {
        openWebSite();
        return true;
    }
    // Consumed, so a double click does not select a word in the record.
    if (watched == Memo_update->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        toggleHiddenPicture();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::openWebSite()
{
    platform().openUrl(QUrl(QString::fromStdString(buildLanguage().frame->aboutWebAddress)));
}

void AboutBox::toggleHiddenPicture()
{
    // The move repeats on every toggle; setVisible(isHidden()) shows a hidden picture and hides a
    // shown one.
    Img_hide->move(368, 8);
    Img_hide->setVisible(Img_hide->isHidden());
}

}  // namespace kvq
