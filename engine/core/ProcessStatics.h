#pragma once

#include "engine/core/StaticReset.h"

namespace engine {

// A class's statics with their process-start values in one place: every new Process assigns a fresh
// `Values{}`, so a reset cannot forget a member and a member cannot lack its default. In the header:
//   struct Statics { engine::Ref<Game_Manager> instance; bool nextbool = false; };
//   static engine::ProcessStatics<Statics> statics;
// and in the source (outside the class, where `Statics` is complete):
//   engine::ProcessStatics<Game_Manager::Statics> Game_Manager::statics;
template <class Values>
class ProcessStatics : public Values {
public:
    ProcessStatics() : reset_(reset, this) {}
    ProcessStatics(const ProcessStatics&) = delete;
    ProcessStatics& operator=(const ProcessStatics&) = delete;

private:
    static void reset(void* self) { static_cast<Values&>(*static_cast<ProcessStatics*>(self)) = Values{}; }
    StaticReset reset_;
};

} // namespace engine
