#pragma once

#include "game/save/Data_Utility.h"

#include <vector>

namespace app {

// The changes of the coin balance the save store raised while it lives, for a reader that looks once a frame.
// It stays subscribed across the launches of a run.
class CoinWatch {
public:
    CoinWatch();
    ~CoinWatch();
    CoinWatch(const CoinWatch&) = delete;
    CoinWatch& operator=(const CoinWatch&) = delete;

    // The changes since the last call, oldest first.
    std::vector<Data_Utility::CashChange> take();

private:
    std::vector<Data_Utility::CashChange> changes_; // first: the listener fills it
    engine::ListenerList<const Data_Utility::CashChange&>::Id id_;
};

} // namespace app
