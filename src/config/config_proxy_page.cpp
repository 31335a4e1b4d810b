// The page "Proxy Server".
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "config/config_controls.h"
#include "config/config_form.h"

namespace nimbrel {

namespace {

const char* const ProxyNote =
    "Many companies use a proxy server to control access to the internet.  Get the DNS Name or "
    "IP Address of your proxy server from your system administrator. Enter IP Address on the "
    "line above in the form of 4 numbers separated by periods like this: 111.222.333.444.  Most "
    "proxy servers use port number 80.  Most home computers do not use a proxy server.";

// A caption with no object name, since no handler looks for it. The text wraps, so one that needs
// two lines must be given more than the default height of 20.
QLabel* Text(QWidget* parent, const char* text, int left, int top, int width, int height = 20)
{
    auto* label = Placed(new QLabel(QString::fromLatin1(text), parent), "", left, top, width, height);
    label->setWordWrap(true);
    return label;
}

// Starts disabled; UseProxyServerBoxClick enables the four fields when the box is ticked.
QLineEdit* Field(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* field = Placed(new QLineEdit(parent), name, left, top, width, 24);
    field->setEnabled(false);
    return field;
}

// Cut to what the setting holds.
void BindText(QLineEdit* field, QString& setting)
{
    // The lambda holds a reference to the setting, so the setting must outlive the field; here it
    // belongs to the application state that the dialog refers to. The cut affects the stored text,
    // while the field goes on showing all that was typed.
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [&setting](const QString& text) { setting = text.left(SettingTextLength); });
}

}  // namespace

QWidget* TConfigForm::CreateProxyPage()
{
    auto* page = new QWidget;
    auto* group = Placed(new QGroupBox(QStringLiteral(" Proxy Server for Radar and Temperature  "),
                                       page),
                         "ProxyGroup", 6, 4, 277, 368);
    Text(group, "OPTIONAL", 10, 20, 257);
    Text(group, "Proxy Server NOT required on most home computers.", 10, 38, 257, 34);
    UseProxyServerBox = Placed(new QCheckBox(QStringLiteral("Use Proxy Server"), group),
                               "UseProxyServerBox", 10, 72, 257, 22);
    Text(group, "Proxy Server DNS Name or IP Address:", 10, 96, 257);
    ProxyServerEd = Field(group, "ProxyServerEd", 10, 114, 257);
    Text(group, "Proxy Server Port Number:", 10, 144, 170);
    ProxyServerPortEd = Field(group, "ProxyServerPortEd", 187, 142, 80);
    Text(group, "Proxy User Name:", 10, 170, 257);
    ProxyUserNameEd = Field(group, "ProxyUserNameEd", 10, 188, 257);
    Text(group, "Proxy Password:", 10, 214, 257);
    ProxyPasswordEd = Field(group, "ProxyPasswordEd", 10, 232, 257);
    ProxyPasswordEd->setEchoMode(QLineEdit::Password);
    ProxyPasswordEd->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    QLabel* note = Text(group, ProxyNote, 10, 259, 257);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont smaller = note->font();
    smaller.setPointSizeF(smaller.pointSizeF() - 1);
    // The font must be set before the height is worked out, as heightForWidth wraps the text in
    // the label's current font.
    note->setFont(smaller);
    // As tall as its lines are, descenders of the last one included.
    note->resize(note->width(), note->heightForWidth(note->width()));

    // These signals also fire when ShowProxyPage fills the controls, which writes the values just
    // read back to the same settings.
    connect(UseProxyServerBox, &QCheckBox::toggled, this, &TConfigForm::UseProxyServerBoxClick);
    BindText(ProxyServerEd, settings_.ProxyServer);
    BindText(ProxyUserNameEd, settings_.ProxyUserName);
    BindText(ProxyPasswordEd, settings_.ProxyPassword);
    connect(ProxyServerPortEd, &QLineEdit::textChanged, this,
            &TConfigForm::ProxyServerPortEdChange);
    return page;
}

void TConfigForm::ShowProxyPage()
{
    UseProxyServerBox->setChecked(settings_.UseProxyServer);
    // Called directly because setChecked raises toggled on a change alone. If the box already has
    // the right state, the fields would otherwise not be matched to it.
    UseProxyServerBoxClick();
    ProxyServerEd->setText(settings_.ProxyServer);
    // A port below 1 means none and shows as an empty field, the counterpart of
    // ProxyServerPortEdChange, which stores 0 for an empty text.
    ProxyServerPortEd->setText(settings_.ProxyPort < 1 ? QString()
                                                       : QString::number(settings_.ProxyPort));
    ProxyUserNameEd->setText(settings_.ProxyUserName);
    ProxyPasswordEd->setText(settings_.ProxyPassword);
}

void TConfigForm::UseProxyServerBoxClick()
{
    settings_.UseProxyServer = UseProxyServerBox->isChecked();
    // Switching the proxy off just disables the fields. Their texts and settings remain and are
    // there again when it is switched back on.
    for (QLineEdit* field : {ProxyServerEd, ProxyServerPortEd, ProxyUserNameEd, ProxyPasswordEd}) {
        field->setEnabled(settings_.UseProxyServer);
    }
}

// A text that is no whole number leaves the port as it was.
void TConfigForm::ProxyServerPortEdChange()
{
    const QString text = ProxyServerPortEd->text();
    // Emptying the field is a choice of no port, so it is handled before the conversion, which
    // would reject an empty text and keep the old number.
    if (text.isEmpty()) {
        settings_.ProxyPort = 0;
        return;
    }
    bool isNumber = false;
    // Runs on each edit: typing 80 stores 8 and then 80, and a further letter, giving "80x", fails
    // to convert and leaves 80.
    const int port = text.trimmed().toInt(&isNumber);
    if (isNumber) {
        settings_.ProxyPort = port;
    }
}

}  // namespace nimbrel
