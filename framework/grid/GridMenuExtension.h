#pragma once

#include <functional>
#include <memory>

class QMenu;

namespace fw::grid {

class TOrderDBGrid;

// Commands that a layer above the grid adds to the grid's context menu, after the ordering
// items: the grid knows them only through this interface. The grid makes a new one each time it
// builds its menu and keeps it while that menu lives.
class GridMenuExtension {
public:
    virtual ~GridMenuExtension() = default;
    virtual void addCommands(QMenu& menu) = 0;
};

using GridMenuExtensionFactory = std::function<std::unique_ptr<GridMenuExtension>(TOrderDBGrid&)>;

}  // namespace fw::grid
