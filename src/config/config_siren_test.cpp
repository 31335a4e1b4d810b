// The siren test: the sound, and a note saying what it is while it plays.
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "config/config_form.h"
#include "display/display_style.h"
#include "session/siren.h"

namespace nimbrel {

namespace {

constexpr int NoteShownMs = 7000;  // about as long as the siren sounds

QDialog* SirenTestNote(QWidget* parent)
{
    auto* note = new QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setWindowTitle(QStringLiteral("Tornado Siren Test"));
    note->setFixedSize(390, 90);
    auto* text = new QLabel(QStringLiteral("You should hear a siren now. This sound is played if a "
                                           "tornado warning appears on the radar screen."),
                            note);
    text->setGeometry(10, 10, 370, 70);
    text->setWordWrap(true);
    text->setFont(ArialFont(13, true));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        note->move(screen->availableGeometry().center() - note->rect().center());
    }
    return note;
}

}  // namespace

// The note closes itself; meanwhile the dialog, the clock and the radar run on, and the button
// waits, so that two sirens never sound at once.
void TConfigForm::SirenTestButClick()
{
    PlaySiren();
    QDialog* note = SirenTestNote(this);
    note->show();
    SirenTestBut->setEnabled(false);
    QTimer::singleShot(NoteShownMs, note, [this, note] {
        SirenTestBut->setEnabled(true);
        note->close();
    });
}

}  // namespace nimbrel
