#include "report/weather_text_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "display/form1.h"
#include "platform/pointer_state.h"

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

TWeatherTextForm::TWeatherTextForm(TForm1& display)
    : QDialog(&display, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowStaysOnTopHint),
      display_(display)
{
    setFont(DialogFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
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
    if (!event->spontaneous()) {
        PlaceAtDesktopCentre();
        FormShow();
    }
}

void TWeatherTextForm::FormShow()
{
    const QStringList& lines = display_.Observation.ReportLines;
    if (!lines.isEmpty()) {
        Memo1->setPlainText(lines.join(u'\n') + u'\n');
    }
    display_.CloseOnInput = false;
    platform::ShowPointer();
}

// Every way out (the close box, Close, a click on the window, Escape) ends here.
void TWeatherTextForm::done(int result)
{
    if (isVisible()) {
        FormClose();
    }
    QDialog::done(result);
}

void TWeatherTextForm::FormClose()
{
    display_.InputGuardTime = display_.clock();
    display_.CloseOnInput = true;
    platform::HidePointer();
}

void TWeatherTextForm::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

// The memo follows all four edges, the button the left and bottom ones.
void TWeatherTextForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QSize grown = size() - ClientSize;
    Memo1->setGeometry(MemoGeometry.adjusted(0, 0, grown.width(), grown.height()));
    CloseBut->move(CloseButGeometry.topLeft() + QPoint(0, grown.height()));
}

void TWeatherTextForm::PlaceAtDesktopCentre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        move(screen->virtualGeometry().center() - rect().center());
    }
}

}  // namespace nimbrel
