// The canvas's part of the state dump: the tool, the selection and the history cursor under
// "state", and each layer's mask and lock on its object.
#pragma once

namespace tv {
class StateDump;
}

namespace tarvik {

class ControlItem;
class SaveStep;

// The fields go with the components that own them.
void addCanvasDumpFields(tv::StateDump& dump, ControlItem& control, SaveStep& history);

}  // namespace tarvik
