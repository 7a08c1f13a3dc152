/*
 * Clears the lesson-window registry and the resources, then installs fresh fakes for every
 * platform service.
 */
#include "support/Registries.h"

#include "platform/forms/LessonForm.h"
#include "platform/resources/Resources.h"
#include "support/FakeServices.h"

namespace test_support {

void resetRegistries()
{
    vb::Forms::resetRegistry();
    vb::resetResources();
    installFakeServices();
}

} // namespace test_support
