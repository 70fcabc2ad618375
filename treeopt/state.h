// State of this subsystem, owned by the compiler context.
#pragma once

struct TreeOptState {};
