#pragma once

// The package corvane.material.falder re-exports its module falder.
#include "corvane/material/falder/falder.h"
