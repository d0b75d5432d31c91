#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

// Any input either fails to read or reads to a document that writes and reads back to the same document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto first = nrbf::read(std::span(data, size));
    if (first.value() == nullptr) {
        return 0;
    }
    const auto written = nrbf::write(first.value()->record, first.value()->library_name);
    if (written.value() == nullptr) {
        std::abort();
    }
    const auto second = nrbf::read(*written.value());
    if (second.value() == nullptr || !(*second.value() == *first.value())) {
        std::abort();
    }
    return 0;
}
