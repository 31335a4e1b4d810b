#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace nimbrel {

// The whole text of the last downloaded report, opened over the display by the M key. It tells
// its owner when it opens and closes, so that input on the display can be ignored meanwhile.
class TWeatherTextForm : public QDialog {
    Q_OBJECT

public:
    explicit TWeatherTextForm(QWidget* owner);

    // The lines the next showing puts into the memo; none keeps what it showed before.
    void SetReportLines(const QStringList& lines);

    QPlainTextEdit* Memo1;
    QPushButton* CloseBut;

    void done(int result) override;

signals:
    void Opened();
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void PlaceAtDesktopCentre();

    QStringList reportLines_;
};

}  // namespace nimbrel
