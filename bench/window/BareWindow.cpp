// The reference for start-up: a bare 599 x 502 Qt Widgets window that ends as soon as it has
// painted once (bench-bare-window), timed by bench/first_paint.py.

#include "bench/window/FirstPaintReport.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        {
            QPainter painter(this);
            painter.fillRect(rect(), palette().window());
        }
        ReportFirstPaintAndExit();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TBareWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.resize(599, 502);
    window.show();
    return application.exec();
}
