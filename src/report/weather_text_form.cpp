/*
 * Shows report text in a dialog whose read-only memo and Close button are laid out by fixed pixel
 * rectangles. SetReportLines only stores the lines; a later show runs through showEvent, which
 * centres the window, fills the memo and emits Opened. Closing runs through done, which emits
 * Closed while the form is still visible. After a resize the controls are placed afresh from the
 * same rectangles plus the growth over ClientSize.
 */
#include "report/weather_text_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>


namespace nimbrel {

namespace {

const QSize ClientSize(480, 246);
const QRect MemoGeometry(5, 5, 470, 202);
const QRect CloseButGeometry(203, 212, 75, 30);

QFont DialogFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace

TWeatherTextForm::TWeatherTextForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowStaysOnTopHint)
{
    setFont(DialogFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
    // run before Memo1 and CloseBut exist.
    resize(ClientSize);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(MemoGeometry);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    CloseBut = new QPushButton(QStringLiteral("Close"), this);
    CloseBut->setGeometry(CloseButGeometry);
    connect(CloseBut, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

void TWeatherTextForm::FormCreate() { setWindowTitle(QStringLiteral(" Weather Report")); }

void TWeatherTextForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore from the task bar; it
    // must not move the window or emit Opened a second time.
    if (!event->spontaneous()) {
        PlaceAtDesktopCentre();
        FormShow();
    }
}

void TWeatherTextForm::SetReportLines(const QStringList& lines) { reportLines_ = lines; }

void TWeatherTextForm::FormShow()
{
    if (!reportLines_.isEmpty()) {
        Memo1->setPlainText(reportLines_.join(u'\n') + u'\n');
    }
    emit Opened();
}

// Every way out (the close box, Close, a click on the window, Escape) ends here.
void TWeatherTextForm::done(int result)
{
    // Tested before QDialog::done hides the form, since it would be false afterwards. A call on a
    // hidden form emits no Closed.
    if (isVisible()) {
        FormClose();
    }
    QDialog::done(result);
}

void TWeatherTextForm::FormClose() { emit Closed(); }

void TWeatherTextForm::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

// The memo follows all four edges, the button the left and bottom ones.
void TWeatherTextForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At 580 by 346 the growth is 100 by 100: the memo becomes 570 by 302 and the button moves to
    // 203, 312. Below the starting size the growth is negative and the memo shrinks.
    const QSize grown = size() - ClientSize;
    Memo1->setGeometry(MemoGeometry.adjusted(0, 0, grown.width(), grown.height()));
    CloseBut->move(CloseButGeometry.topLeft() + QPoint(0, grown.height()));
}

void TWeatherTextForm::PlaceAtDesktopCentre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The virtual geometry spans all screens of the desktop. For 3840 by 1080 at 0,0 the
        // centre is 1919, 539; less the form's own 239, 122 this puts it at 1680, 417.
        move(screen->virtualGeometry().center() - rect().center());
    }
}

}  // namespace nimbrel
