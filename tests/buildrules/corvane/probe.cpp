/*
 * Defines a module named corvane.probe whose body is empty.
 */
#include "corvane/host.h"

CORVANE_MODULE(probe, "corvane.probe")
{
}
