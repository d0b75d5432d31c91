/*
 * Keeps a program-wide index of operation tables and resolves names against it. Each table adds
 * itself on construction, and a lookup tries its own entries before walking up the base chain, so
 * a derived entry hides a base one.
 */
#include "engine/core/OperationTable.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct NamedTable {
    std::string class_name;
    const OperationTable* table;
};

// Tables are constants of the program, not state of a launch, so this index is not among the process statics.
std::vector<NamedTable>& tables_by_class() {
    // Built on first use, so tables constructed by static initialisers can register in whatever
    // order their source files are initialised.
    static std::vector<NamedTable> tables;
    return tables;
}

std::string_view without_namespaces(std::string_view name) {
    const auto colon = name.rfind("::");
    // For "a::b::Foo" the last "::" is at 4, so the name starts at 6: "Foo". Classes differing
    // only by namespace therefore collide, and of_class returns the first registered.
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

} // namespace

OperationTable::OperationTable(const OperationTable* base, std::string class_name) : base_(base) {
    tables_by_class().push_back({std::move(class_name), this});
}

const OperationTable* OperationTable::of_class(std::string_view class_name) {
    for (const NamedTable& named : tables_by_class()) {
        if (without_namespaces(named.class_name) == class_name) {
            return named.table;
        }
    }
    return nullptr;
}

bool OperationTable::is_known(std::string_view name) {
    return std::any_of(tables_by_class().begin(), tables_by_class().end(),
                       [name](const NamedTable& named) { return named.table->find(name) != nullptr; });
}

const OperationTable::Entry* OperationTable::find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return base_ != nullptr ? base_->find(name) : nullptr;
}

} // namespace engine
