/*
 * Queues cash changes through a listener that holds this, so the destructor must unsubscribe it;
 * take() empties the queue.
 */
#include "app/CoinWatch.h"

#include <utility>

namespace app {

CoinWatch::CoinWatch()
    : id_(Data_Utility::cash_changed.add(
          [this](const Data_Utility::CashChange& change) { changes_.push_back(change); })) {}

CoinWatch::~CoinWatch() {
    Data_Utility::cash_changed.remove(id_);
}

std::vector<Data_Utility::CashChange> CoinWatch::take() {
    return std::exchange(changes_, {});
}

} // namespace app
