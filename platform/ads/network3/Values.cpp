/*
 * Builds the one-line texts that describe an ad, a placement and an impression. An impression
 * without a revenue reads "revenue none", which keeps an absent value distinct from a revenue of
 * 0.
 */
#include "platform/ads/network3/Values.h"

#include "platform/ads/AdKinds.h"

namespace platform::network3 {

std::string AdDescription::describe() const {
    return ad_unit + " from " + ad_network + " (instance " + instance_name + ", id " + instance_id + ")";
}

std::string Placement::describe() const {
    return "placement " + name + ": " + number_text(reward_amount) + " " + reward_name;
}

std::string ImpressionData::describe() const {
    return ad_unit + " impression from " + ad_network + " (instance " + instance_name + ", id " +
           instance_id + ", placement " + placement + ", revenue " +
           (revenue ? number_text(*revenue) : "none") + ")";
}

} // namespace platform::network3
