#pragma once
// The quit confirmation shown over the main menu when the back key is pressed.
//
// A dimmed backdrop and one panel carrying the question and two buttons. The layer only
// builds itself: the owner wires the buttons (yes ends the main loop, no removes the layer).
// The touch block stays on, so while the panel is up no tap reaches the menu beneath it.
#include "engine/nodes/Label.h"
#include "screens/GameLayer.h"

class SPButton;

class ExitLayer : public GameLayer {
 public:
  /// Null when the layer cannot be initialised.
  static ExitLayer* create();

  /// Builds the backdrop, the panel, both buttons and the question.
  bool init() override;

  /// Children of the panel, owned by the tree; null only when init failed.
  SPButton* getYesButton() const { return _yesButton; }
  SPButton* getNoButton() const { return _noButton; }
  engine::Label* getQuestionLabel() const { return _questionLabel; }

 private:
  SPButton* _yesButton = nullptr;
  SPButton* _noButton = nullptr;
  engine::Label* _questionLabel = nullptr;
};
