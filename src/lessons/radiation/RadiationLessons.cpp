#include "lessons/Lessons.h"

void registerRadiationLessons()
{
}
