// The yardstick for the application's start: a bare Qt window with the same
// controls as the main window (the five menus and their items, two text
// areas, three buttons, two labels, a bar between the areas, a 100 ms timer)
// and nothing behind them.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <initializer_list>

namespace {

// Adds a menu titled `title` and, in list order, one action per item, except that an item spelled
// exactly "-" becomes a separator line instead. An empty list, as for the last menu below, gives a
// menu with no entries.
void AddMenu(QMenuBar& bar, const char* title, std::initializer_list<const char*> items)
{
    QMenu* menu = bar.addMenu(QString::fromUtf8(title));
    for (const char* item : items) {
        if (QString::fromUtf8(item) == QStringLiteral("-")) {
            menu->addSeparator();
        } else {
            menu->addAction(QString::fromUtf8(item));
        }
    }
}

// Creates the control as a child of `parent`, so Qt's parent ownership deletes it along with the
// window. It sets a fixed geometry in the parent's coordinates and returns the pointer, so a
// caller can set the text in the same statement.
template <typename Control> Control* Place(QWidget* parent, QRect geometry)
{
    auto* control = new Control(parent);
    control->setGeometry(geometry);
    return control;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ombrelis"));

    // The bar is parented to the window here, and setMenuBar then installs it as the window's own
    // menu bar.
    auto* bar = new QMenuBar(&window);
    AddMenu(*bar, "&Fichier",
            {"Ouvrir un fichier TEXTE...", "-", "Enregistrer...", "-", "A propos de Ombrelis", "-",
             "Faire un don...", "-", "Rechercher les mises à jour...", "-", "&Quit"});
    AddMenu(*bar, "&Édition",
            {"&Annuler", "-", "Cou&per", "&Copier", "Coller", "Supprimer", "-", "Tout sélectionner",
             "-", "Empêcher les modifications", "-", "Copier un message secret",
             "Coller un message secret"});
    AddMenu(*bar, "Options",
            {"Générer un texte LOREM IPSUM...", "-", "Masquer le message caché",
             "Énoncer le message caché", "Eddy", "Rocko", "Thomas", "Flo", "Sandy", "Shelley", "-",
             "Nettoyer...", "Broyeur de fichiers..."});
    AddMenu(*bar, "Fenêtre", {"Centrer", "-", "Placer dans le Dock", "Agrandir la fenêtre"});
    AddMenu(*bar, "&Aide", {});
    window.setMenuBar(bar);

    auto* content = new QWidget(&window);
    // 600 by 425 encloses every control: the widest ones end at x = 20 + 560 = 580, and the
    // buttons' bottom edge is at y = 386 + 20 = 406.
    content->setFixedSize(600, 425);
    window.setCentralWidget(content);
    Place<QPlainTextEdit>(content, {20, 20, 560, 190});
    Place<QPlainTextEdit>(content, {20, 229, 560, 113});
    Place<QPushButton>(content, {430, 386, 150, 20})->setText(QStringLiteral("Enregistrer..."));
    Place<QPushButton>(content, {254, 386, 150, 20})->setText(QStringLiteral("Effacer"));
    Place<QLabel>(content, {20, 349, 153, 20})->setText(QStringLiteral("Nombre de caractères :"));
    // This label is given no text, so it shows empty beside the count's caption.
    Place<QLabel>(content, {175, 349, 376, 20});
    // A plain widget, 10 pixels high (y 215 to 225), fills the gap between the upper text area
    // (ending at 210) and the lower one (starting at 229).
    Place<QWidget>(content, {20, 215, 560, 10});
    Place<QPushButton>(content, {20, 386, 150, 20})->setText(QStringLiteral("Nettoyer..."));
    // Nothing is connected to timeout, so the timer adds only the cost of its firing. It lives on
    // main's stack, so it keeps running until exec returns.
    QTimer timer;
    timer.start(100);

    window.show();
    // Runs the event loop until the application quits; its result becomes the process's exit
    // status.
    return QApplication::exec();
}
