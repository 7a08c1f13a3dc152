// Placeholder translation unit for a topic that has no computation module yet.
