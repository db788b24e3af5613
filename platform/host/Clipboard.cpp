/*
 * Converts between the program's UTF-8 strings and Qt's clipboard text, calling
 * Application->Initialize first because QGuiApplication::clipboard needs a running application
 * object.
 */
#include "platform/host/Clipboard.h"

#include "platform/kernel/Application.h"

#include <QClipboard>
#include <QGuiApplication>

std::string TClipboard::AsText() const {
    Application->Initialize();
    return QGuiApplication::clipboard()->text().toStdString();
}

void TClipboard::SetAsText(const std::string& value) {
    Application->Initialize();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(value));
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
