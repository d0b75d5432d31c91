#include "engine/core/OperationTable.h"

namespace engine {

const OperationTable::Entry* OperationTable::find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return base_ != nullptr ? base_->find(name) : nullptr;
}

} // namespace engine
