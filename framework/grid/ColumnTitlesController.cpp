/*
 * Adds report commands to a grid's context menu while only the Configure command does anything.
 * Configure builds a report source from the grid and shows its title and column titles in a modal
 * list dialog that has a single accept button.
 */
#include "framework/grid/ColumnTitlesController.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/grid/GridReportSource.h"
#include "framework/grid/TOrderDBGrid.h"

namespace fw::grid {

const char* const ColumnTitlesController::kDialogName = "FrColumnasInforme";

// Printing, preview and the custom reports submenu are added disabled, so the menu shows the same
// items as when reporting works.
void ColumnTitlesController::addCommands(QMenu& menu) {
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Imprimir"))->setEnabled(false);
    menu.addAction(QStringLiteral("&Vista Preliminar"))->setEnabled(false);
    QAction* configure = menu.addAction(ConfigureCommandCaption());
    // The grid is the connection's context, so the connection ends with the grid; the lambda calls
    // through this, so the controller has to stay alive while the action can fire.
    QObject::connect(configure, &QAction::triggered, &m_grid, [this] { Configure(); });
    menu.addSeparator();
    menu.addMenu(QStringLiteral("&Personalizados"))->setEnabled(false);
}

void ColumnTitlesController::Configure() {
    const GridReportSource source(m_grid);
    // Parented to the grid's top-level window so it opens as that window's modal child; the
    // widgets below are the dialog's children and go with it.
    QDialog dialog(m_grid.window());
    dialog.setObjectName(QString::fromLatin1(kDialogName));
    dialog.setWindowTitle(source.GetReportTitle());
    auto* titles = new QListWidget(&dialog);
    titles->setObjectName(QStringLiteral("LbColumnas"));
    titles->addItems(source.GetColumnTitles());
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Columnas del informe:"), &dialog));
    layout->addWidget(titles);
    layout->addWidget(buttons);
    dialog.resize(280, 320);
    // The result is ignored: accepting and closing both just end the dialog.
    dialog.exec();
}

}  // namespace fw::grid
