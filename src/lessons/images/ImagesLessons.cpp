#include "lessons/Lessons.h"

void registerImagesLessons()
{
}
