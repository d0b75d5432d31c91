#pragma once

#include <optional>
#include <string>

// The car and drift level the next race takes, as the store leaves them: the drift level is one for every
// car and counts only when the shown car's upgrade of that level is bought.
struct CarChoice {
    int car = 0;
    int drift_level = 0; // 0 none, 1 or 2: that upgrade of the car
};

// Why the store has no such choice (no such car or drift level); none when it has.
std::optional<std::string> not_in_store(const CarChoice& choice);

// Why the save store cannot race `choice` as its own (not in the store, the car not owned, the upgrade not
// bought); none when it can.
std::optional<std::string> not_owned(const CarChoice& choice);

// Selects an owned car and a bought upgrade, as the store's browse and upgrade buttons do, and saves. False,
// with nothing changed, when `not_owned` names a reason.
bool select_car(const CarChoice& choice);

// Takes a car and drift level of the store for the coming races without owning them, as the store's try by
// video does: nothing is marked owned or bought. False, with nothing changed, when `not_in_store` names a
// reason.
bool try_car(const CarChoice& choice);
