#include "lessons/Lessons.h"

// Registers all six topics' windows, which the menu needs before it can open any of them by name.
void registerAllLessons()
{
    registerCharacteristicsLessons();
    registerSpacesLessons();
    registerSpectrumLessons();
    registerImagesLessons();
    registerRadiationLessons();
    registerSolutionsLessons();
}
