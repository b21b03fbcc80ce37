#pragma once

#include "framework/grid/GridListHooks.h"

class QMenu;

namespace fw::grid {

class TOrderDBGrid;

// The grid's commands on its records as a set of articles or customers: generating an article
// or a customer list through the application's hooks, and copying the article codes to the
// clipboard.
class GridArticleCommands {
public:
    explicit GridArticleCommands(TOrderDBGrid& grid) : m_grid(grid) {}

    // "&Generar Lista de Artículos", "Generar &Lista de Clientes" and "&Copiar al portapapeles",
    // each enabled only when the grid has the field and the hooks it needs.
    void addCommands(QMenu& menu);

    bool canGenerateArticleList() const;
    bool canGenerateCustomerList() const;
    bool canCopyArticleCodes() const;

    // Asks for the list, then has it generated; nothing when the user cancels.
    void GenerateArticleList();
    void GenerateCustomerList();
    // Puts one line per six-character article code on the clipboard, the quantity right after
    // the code when the grid has one, each ended by CR LF. The grid is left on its first record.
    // An error while reading leaves the clipboard as it was and reaches the caller.
    void CopyArticleCodes();

private:
    void generateList(const AskListHook& ask, const GenerateListHook& generate,
                      const QString& fieldName);

    TOrderDBGrid& m_grid;
};

}  // namespace fw::grid
