#include "lessons/Lessons.h"

void registerSpectrumLessons()
{
}
