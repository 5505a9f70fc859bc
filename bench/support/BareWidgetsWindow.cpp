// The floor the start-up goal is set against: a plain Qt Widgets program, a window of the application's size
// that shows a label and a button, as any Qt Widgets program would (nothing of this project's own).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Hello")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    window.resize(375, 667);
    window.show();
    return QApplication::exec();
}
