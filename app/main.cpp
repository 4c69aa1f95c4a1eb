/*
 * Turns the command line into options, then starts the game and runs it headless or in a window;
 * the exit code is 2 for rejected arguments, 1 when Init fails, otherwise the run's own.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    std::cerr << "bubble-shooter: " << error << "\n" << app::UsageText();
    return 2;
  }
  if (options->help) {
    std::cout << app::UsageText();
    return 0;
  }
  app::GameApp game(*options);
  if (!game.Init()) return 1;
  int code = options->headless ? game.RunHeadless(std::cout, std::cerr) : game.RunWindow();
  game.Shutdown();
  return code;
}
