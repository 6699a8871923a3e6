# The tests that run for many seconds, by the start of their names, with rough seconds of one
# in the release build and in the sanitizer build (measured on a loaded 15-core machine).
# ctest starts the costliest first, so no long test starts last and runs alone while the
# other cores idle; on a fresh clone it has no times of its own to go by. The first entry a
# name starts with gives its cost; a suite's own name at the end gives the rest of its tests
# theirs. ctest includes this file after it lists a test executable's tests, with
# `grusk_listed_tests` naming them and `grusk_cost_column` 1 (release) or 2 (sanitizers).
set(grusk_test_costs
  "WaveBreak.AQuitWhileTheCardsAreDealt" 18 29
  "TranslationContent.EveryFieldNamedInCode" 1 26
  "WaveBreak.HighRiskHardensTheVigrun" 11 24
  "GameWindow.TheShopAndTheLootBagFit" 11 24
  "GameWindow.ATallWindowShows" 13 23
  "TwoPairsOfBoards/Soak." 1 22
  "Legs/Soak." 10 22
  "FrontDoor.TheTutorialByKeysAlone" 11 21
  "WideAndTall/AroundScreensInWindow.TheMenuAndTheRecordsFit/" 8 20
  "TwentySeeds/FirstWavesOfSeeds." 1 17
  "WaveBreak.AFaceDownCard" 8 17
  "TallAndWide/WaveBreakWindows." 8 16
  "WideAndTall/AroundScreensInWindow.TheDialogsAndThePagesFit/" 6 16
  "TallAndWide/HudWindowOfShape." 5 13
  "Layers.EveryInclude" 1 13
  "EveryWindow/GameWindowOfShape." 4 10
  "TranslationContent.CallersFill" 1 9
  "Content.EveryPicture" 5 9
  "ShippedLanguages.EachFile" 1 9
  "EveryShippedLanguage/LanguageScreens.TheGameScene" 4 8
  "EveryShippedLanguage/LanguageScreens.TheMenu" 2 5
  "BehaviourSoak." 1 21
  "EnemyPhaseSoak." 1 9
  "EffectWindow." 4 8
  "OnlineScreens." 3 8
  "GameWindow." 5 11
  "AroundScreens." 5 12
  "FrontDoor." 4 10
  "PortraitWindow." 4 10
  "WaveBreak." 4 12
)

list(LENGTH grusk_test_costs grusk_cost_entries)
math(EXPR grusk_last_cost_entry "${grusk_cost_entries} - 3")
# One pattern of every entry passes over most tests at once (its dots match any character,
# which only lets a few more through to the exact look below).
set(grusk_any_entry "")
foreach(grusk_entry RANGE 0 ${grusk_last_cost_entry} 3)
  list(GET grusk_test_costs ${grusk_entry} grusk_prefix)
  string(APPEND grusk_any_entry "|${grusk_prefix}")
endforeach()
string(SUBSTRING "${grusk_any_entry}" 1 -1 grusk_any_entry)
foreach(grusk_test IN LISTS grusk_listed_tests)
  if(NOT grusk_test MATCHES "^(${grusk_any_entry})")
    continue()
  endif()
  foreach(grusk_entry RANGE 0 ${grusk_last_cost_entry} 3)
    list(GET grusk_test_costs ${grusk_entry} grusk_prefix)
    string(FIND "${grusk_test}" "${grusk_prefix}" grusk_at)
    if(grusk_at EQUAL 0)
      math(EXPR grusk_entry "${grusk_entry} + ${grusk_cost_column}")
      list(GET grusk_test_costs ${grusk_entry} grusk_cost)
      set_tests_properties("${grusk_test}" PROPERTIES COST ${grusk_cost})
      break()
    endif()
  endforeach()
endforeach()
