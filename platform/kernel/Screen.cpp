#include "platform/kernel/Screen.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/CursorShapes.h"
#include "platform/kernel/Form.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

QScreen* PrimaryScreen() {
    Application->Initialize();
    return QGuiApplication::primaryScreen();
}

} // namespace

TScreen* TScreenRef::Get() {
    static TScreen screen;
    return &screen;
}

TForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount())
        throw EComponentError("List index out of bounds (" + std::to_string(index) + ")");
    return FForms[static_cast<std::size_t>(index)];
}

TForm* TScreen::ActiveForm() const {
    for (TForm* form : FForms)
        if (form->Active()) return form;
    return nullptr;
}

void TScreen::SetCursor(TCursor value) {
    if (value == FCursor) return;
    FCursor = value;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (value != crDefault) QGuiApplication::setOverrideCursor(QtCursorShape(value));
}

TRect TScreen::WorkAreaRect() const {
    QScreen* screen = PrimaryScreen();
    if (!screen) return Rect(0, 0, 1024, 768);
    const QRect area = screen->availableGeometry();
    return Bounds(area.x(), area.y(), area.width(), area.height());
}

int TScreen::Width() const {
    QScreen* screen = PrimaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

int TScreen::Height() const {
    QScreen* screen = PrimaryScreen();
    return screen ? screen->geometry().height() : 768;
}

void TScreen::AddForm(TForm* form) {
    if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) FForms.push_back(form);
}

void TScreen::RemoveForm(TForm* form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
}

void TScreen::BringFormToTop(TForm* form) {
    RemoveForm(form);
    FForms.push_back(form);
}
