#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableCell.h"

namespace ui {

// The cells of one list (a table or a collection): the factories registered per
// reuse identifier, one pool of idle cells per identifier, and the cells in view by
// index path. A cell that leaves the view goes back to the idle pool of its
// identifier (a cell without one is dropped) and comes out again, after
// prepareForReuse(), when its identifier is dequeued.
class ReusePool {
public:
    // Makes a new cell for a slot of the given frame.
    using Factory = std::function<std::shared_ptr<ReusableCell>(const Rect& frame)>;
    // The list's cell for an index path, ready to be shown (never nullptr).
    using CellMaker = std::function<std::shared_ptr<ReusableCell>(const IndexPath&)>;

    void registerFactory(const std::string& reuseIdentifier, Factory factory);
    // An idle cell of reuseIdentifier, or a new one from its factory (set up, with
    // that identifier); nullptr when no factory is registered under it.
    std::shared_ptr<ReusableCell> dequeue(const std::string& reuseIdentifier, const Rect& frame);

    const std::map<IndexPath, std::shared_ptr<ReusableCell>>& visibleCells() const { return visible_; }
    std::shared_ptr<ReusableCell> visibleCell(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathOf(const View* cell) const;

    // Shows in host exactly the slots of wanted (index path and frame in host's
    // content coordinates): cells whose index path is no longer wanted go back to
    // their pools, cells still wanted move to their frames, and missing ones come
    // from make and are added to host below its other subviews.
    void tile(View& host, const std::vector<std::pair<IndexPath, Rect>>& wanted, const CellMaker& make);
    // Sends the cell in view at indexPath (if any) back to its pool.
    void recycle(const IndexPath& indexPath);
    // Sends every cell in view back to its pool, in the order that gives a reload
    // of the same slots the same cells again.
    void recycleAll();

private:
    void enqueue(const std::shared_ptr<ReusableCell>& cell);
    void forget(const ReusableCell* cell);

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<ReusableCell>>> idle_;
    std::map<IndexPath, std::shared_ptr<ReusableCell>> visible_;
};

}  // namespace ui
