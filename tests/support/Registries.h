#pragma once

// Puts the program's process-wide registries back as a fresh process has them:
// no lesson window registered, no resource, every service a fresh fake. A
// fixture calls it first and then registers what its tests need, so that a
// test passes whatever ran before it in the same process.

namespace test_support {

void resetRegistries();

} // namespace test_support
