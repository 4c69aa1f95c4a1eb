#include "engine/Pool.h"
#include "shell/popups/PopupTemplates.h"

namespace popup_templates {
void RegisterShellPopups(engine::Pool& pool) { (void)pool; }
}  // namespace popup_templates
