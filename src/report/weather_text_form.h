#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace nimbrel {

class TForm1;

// The whole text of the last downloaded report, opened over the display by the M key. While it
// is up, input on the display does not end the saver.
class TWeatherTextForm : public QDialog {
    Q_OBJECT

public:
    explicit TWeatherTextForm(TForm1& display);

    QPlainTextEdit* Memo1;
    QPushButton* CloseBut;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void PlaceAtDesktopCentre();

    TForm1& display_;
};

}  // namespace nimbrel
