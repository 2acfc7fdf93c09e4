// The hash of a run's live objects that each trace line ends with: every
// object in the registry's update order, by its class and alive flag and,
// for the traced families, the fields that make up its place in the run.
// The same source gives the same values in every build.
#pragma once

#include <cstdint>

namespace Vamt {
class GeneralObjManage;
}

uint64_t HashObjects(const Vamt::GeneralObjManage& registry);
