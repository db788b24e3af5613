#include "platform/host/Dialogs.h"

#include "platform/host/FormHost.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// A lone carriage return ends a line in the program's texts.
QString DisplayText(const std::string& text) {
    QString s = QString::fromUtf8(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

// A dialog without a parent is placed by the window system alone: Wayland's compositors
// put it anywhere on the output, far from the window it belongs to. The main form, when it
// shows, parents what no other window does.
QWidget* DialogParent(HWND owner) {
    if (auto* form = dynamic_cast<TForm*>(FindControl(owner)); form && form->Visible())
        return HostOf(form);
    if (QWidget* active = QApplication::activeWindow()) return active;
    TForm* main = Application->MainForm();
    return main && main->Visible() ? HostOf(main) : nullptr;
}

namespace {

// How wide a dialog must be for the window manager to show its whole title: the title in
// a bold face of the dialog's font, beside the title bar's icon and its three buttons.
int TitleWidth(const QWidget& dialog, const QString& title) {
    constexpr int TitleBarFurniture = 160;
    QFont font = dialog.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarFurniture;
}

QSpacerItem* TitleSpacer(const QWidget& dialog) {
    return new QSpacerItem(TitleWidth(dialog, dialog.windowTitle()), 0, QSizePolicy::Minimum,
                           QSizePolicy::Minimum);
}

// A message box sizes itself to its text and ignores a minimum width of its own; a spacer
// across its layout holds it wide enough for the title.
void FitTitle(QMessageBox& box) {
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    if (!layout) return;
    layout->addItem(TitleSpacer(box), layout->rowCount(), 0, 1, layout->columnCount());
}

// The input dialog's layout, too, holds the dialog to the size its rows need, whatever
// minimum width the dialog is given (a Wayland title bar, in a larger type than most window
// managers use, then cut the title short). The layout is made when it is first measured.
void FitTitle(QInputDialog& dialog) {
    dialog.minimumSizeHint();
    if (QLayout* layout = dialog.layout()) layout->addItem(TitleSpacer(dialog));
}

QMessageBox::Icon IconOf(UINT flags) {
    switch (flags & 0xF0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(UINT flags) {
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_ABORTRETRYIGNORE:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    case MB_RETRYCANCEL:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

int IdOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

TDialogAnswer RunMessageBox(const TDialogRequest& request) {
    QMessageBox box(IconOf(request.Flags), QString::fromUtf8(request.Caption),
                    DisplayText(request.Text), ButtonsOf(request.Flags),
                    DialogParent(request.Owner));
    FitTitle(box);
    const int pressed = box.exec();
    // Closing a box that has only OK counts as OK.
    if ((request.Flags & 0x0F) == MB_OK) return {IDOK, {}};
    return {IdOf(pressed), {}};
}

TDialogAnswer RunInputQuery(const TDialogRequest& request) {
    QInputDialog dialog(DialogParent(request.Owner));
    dialog.setWindowTitle(QString::fromUtf8(request.Caption));
    dialog.setLabelText(DisplayText(request.Text));
    dialog.setTextValue(QString::fromUtf8(request.Value));
    FitTitle(dialog);
    if (dialog.exec() != QDialog::Accepted) return {IDCANCEL, request.Value};
    return {IDOK, dialog.textValue().toStdString()};
}

} // namespace

TDialogAnswer ShowSystemDialog(const TDialogRequest& request) {
    return request.Kind == dkInputQuery ? RunInputQuery(request) : RunMessageBox(request);
}

void ShowMessage(const std::string& Msg) {
    TDialogRequest request;
    request.Kind = dkShowMessage;
    request.Caption = Application->Title();
    request.Text = Msg;
    request.Flags = MB_OK;
    RunDialog(request);
}

bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
    TDialogRequest request;
    request.Kind = dkInputQuery;
    request.Caption = Caption;
    request.Text = Prompt;
    request.Flags = MB_OKCANCEL;
    request.Value = Value;
    const TDialogAnswer answer = RunDialog(request);
    if (answer.Result != IDOK) return false;
    Value = answer.Value;
    return true;
}

int MessageBoxA(HWND Owner, const char* Text, const char* Caption, UINT Type) {
    TDialogRequest request;
    request.Kind = dkMessageBox;
    request.Caption = Caption ? Caption : "Error";
    request.Text = Text ? Text : "";
    request.Flags = Type;
    request.Owner = Owner;
    return RunDialog(request).Result;
}
