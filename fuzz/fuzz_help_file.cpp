/*
 * Hands each fuzzer input to vb::fuzz::helpFile as a byte span and always returns 0.
 */
#include "platform/formats/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vb::fuzz::helpFile({data, size});
    return 0;
}
