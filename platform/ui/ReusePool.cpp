#include "platform/ui/ReusePool.h"

#include <set>

namespace ui {

void ReusePool::registerFactory(const std::string& reuseIdentifier, Factory factory) {
    factories_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<ReusableCell> ReusePool::dequeue(const std::string& reuseIdentifier, const Rect& frame) {
    if (auto it = idle_.find(reuseIdentifier); it != idle_.end() && !it->second.empty()) {
        auto cell = std::move(it->second.back());
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = factories_.find(reuseIdentifier);
    if (factory == factories_.end() || !factory->second) return nullptr;
    auto cell = factory->second(frame);
    if (!cell) return nullptr;
    cell->reuseIdentifier_ = reuseIdentifier;
    cell->setUpIfNeeded();
    return cell;
}

std::shared_ptr<ReusableCell> ReusePool::visibleCell(const IndexPath& indexPath) const {
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> ReusePool::indexPathOf(const View* cell) const {
    for (const auto& [indexPath, shown] : visible_) {
        if (shown.get() == cell) return indexPath;
    }
    return std::nullopt;
}

void ReusePool::enqueue(const std::shared_ptr<ReusableCell>& cell) {
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty()) idle_[cell->reuseIdentifier()].push_back(cell);
}

// A data source may hand out a cell it keeps itself: take it out of wherever this
// pool holds it, so that no cell is shown twice or both shown and idle.
void ReusePool::forget(const ReusableCell* cell) {
    std::erase_if(visible_, [cell](const auto& entry) { return entry.second.get() == cell; });
    for (auto& [id, cells] : idle_) std::erase_if(cells, [cell](const auto& c) { return c.get() == cell; });
}

void ReusePool::recycle(const IndexPath& indexPath) {
    auto it = visible_.find(indexPath);
    if (it == visible_.end()) return;
    auto cell = std::move(it->second);
    visible_.erase(it);
    enqueue(cell);
}

void ReusePool::recycleAll() {
    auto cells = std::move(visible_);
    visible_.clear();
    // Last first: the idle cells come out last in, so that a list shown again from
    // the top gives each slot the cell it had, whose drawn content may still hold.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) enqueue(it->second);
}

void ReusePool::tile(View& host, const std::vector<std::pair<IndexPath, Rect>>& wanted, const CellMaker& make) {
    std::set<IndexPath> keep;
    for (const auto& slot : wanted) keep.insert(slot.first);
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        auto cell = std::move(it->second);
        it = visible_.erase(it);
        enqueue(cell);
    }
    for (const auto& [indexPath, frame] : wanted) {
        auto cell = visibleCell(indexPath);
        if (!cell) {
            cell = make(indexPath);
            forget(cell.get());
            visible_[indexPath] = cell;
            if (cell->superview().get() != &host) host.insertSubviewAt(cell, 0);
        }
        cell->setFrame(frame);
        cell->layoutIfNeeded();
    }
}

}  // namespace ui
