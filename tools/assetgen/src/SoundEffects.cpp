// Effect sounds: every recipe is a few layered strokes of the synthesiser.
#include "Generator.hpp"

#include <cstdio>
#include "Loudness.hpp"
#include "Mp3.hpp"
#include "Rng.hpp"
#include "SoundRoles.hpp"
#include "Sounds.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace assetgen {

namespace {

// One sound: draw adds its strokes to the buffer, and role later picks the level through levelOf,
// so the amplitudes inside draw only balance the layers against each other. Recipes without
// variants ignore v and p.
struct Recipe {
  SoundRole role;
  std::function<void(Buf&, int v, double p)> draw;  // v: variant 1..3, p: pitch factor
};

// Attack and decay are fractions of the duration, so a longer swish also swells more slowly: 0.4 s
// gives an attack of 0.18 s and a decay of 0.1 s. Use whoosh where the sound must start on the
// beat.
void swish(Buf& b, double t0, double dur, double c0, double c1, double amp, uint32_t seed) {
  addNoise(b, t0, dur, amp, Env{dur * 0.45, dur * 0.25}, c0, c1, 1.6, seed);
}

// Moving air with its own attack and fall (seconds): a swish that can start on the beat.
void whoosh(Buf& b, double t0, double dur, double attack, double decay, double c0, double c1, double amp,
            uint32_t seed) {
  addNoise(b, t0, dur, amp, Env{attack, decay}, c0, c1, 1.6, seed);
}

// Four layers start together: a falling sine for the body, three short modes for the wood, a noise
// burst for the contact and a faint high click. p scales every frequency, so at 0.8 the body falls
// from 120 to 64 Hz.
void woodThud(Buf& b, double t0, double p, double amp, uint32_t seed) {
  addTone(b, t0, 0.25, 150 * p, 80 * p, Wave::Sine, amp, Env{0.001, 0.06});
  addModes(b, t0, {420 * p, 810 * p, 1230 * p}, {0.04, 0.025, 0.018}, {0.6, 0.35, 0.2}, amp * 0.7);
  addNoise(b, t0, 0.08, amp * 0.9, Env{0.0005, 0.015}, 2500 * p, 900 * p, 1.2, seed);
  addTone(b, t0, 0.05, 3200 * p, 2800 * p, Wave::Sine, amp * 0.15, Env{0.0005, 0.01});
}

// len stretches only the decay of the ringing modes; at 2 the lowest rings with 0.44 s instead of
// 0.22. The noise of the strike keeps its length and its frequencies whatever len and p are.
void metalClang(Buf& b, double t0, double p, double amp, uint32_t seed, double len = 1) {
  addModes(b, t0, {1180 * p, 2640 * p, 3950 * p, 5230 * p}, {0.22 * len, 0.15 * len, 0.1 * len, 0.07 * len},
           {0.6, 0.45, 0.3, 0.2}, amp);
  addNoise(b, t0, 0.05, amp * 0.8, Env{0.0005, 0.01}, 6000, 3000, 1.0, seed);
}

// Three sines at about one, two and three times f, the upper ones quieter and quicker to fade.
// Durations follow len, so a chime with len 0.06 is over after 0.24 s and one with the default
// after 1.4 s.
void chime(Buf& b, double t0, double f, double amp, double len = 0.35) {
  addTone(b, t0, len * 4, f, f, Wave::Sine, amp, Env{0.002, len});
  addTone(b, t0, len * 3, f * 2.01, f * 2.01, Wave::Sine, amp * 0.35, Env{0.002, len * 0.6});
  addTone(b, t0, len * 2, f * 3.02, f * 3.02, Wave::Sine, amp * 0.12, Env{0.002, len * 0.4});
}

// The tone glides from f0 to f1, so f1 above f0 makes it rise. The noise seed is fixed, which
// gives every pop the same click.
void pop(Buf& b, double t0, double f0, double f1, double amp) {
  addTone(b, t0, 0.12, f0, f1, Wave::Sine, amp, Env{0.002, 0.03});
  addNoise(b, t0, 0.02, amp * 0.3, Env{0.0005, 0.005}, 3000, 3000, 1, 7);
}

// Notes start one step apart and last 1.6 steps, so each runs into the next; the last is held for
// 0.9 s with a slower decay. A sine an octave up brightens each note. The last note starts at
// (size - 1) * step, which callers use to place a drum hit on it: four notes at 0.12 s put it at
// 0.36 s.
void fanfare(Buf& b, double t0, const std::vector<int>& notes, double step, double amp, Wave w) {
  for (size_t i = 0; i < notes.size(); ++i) {
    const double f = noteHz(notes[i]);
    const bool last = i + 1 == notes.size();
    addTone(b, t0 + i * step, last ? 0.9 : step * 1.6, f, f, w, amp * 0.5, Env{0.01, last ? 0.35 : 0.15}, 5.5, last ? 0.006 : 0);
    addTone(b, t0 + i * step, last ? 0.9 : step * 1.6, f * 2, f * 2, Wave::Sine, amp * 0.2, Env{0.01, last ? 0.3 : 0.12});
  }
}

// The noise of the skin decays in 0.05 s and leaves the falling sine, with its 0.14 s, to carry
// the tail.
void drumHit(Buf& b, double t0, double amp, uint32_t seed) {
  addTone(b, t0, 0.5, 110, 45, Wave::Sine, amp, Env{0.002, 0.14});
  addNoise(b, t0, 0.25, amp * 0.6, Env{0.001, 0.05}, 1800, 500, 0.9, seed);
}

// Scatters about 22 tiny chimes per second at random times, rounded down: 0.3 s gives 6 and 0.5 s
// gives 11. A dur under 1/22 s draws nothing. dur limits the starts only, so the last chime can
// ring up to 0.24 s beyond it.
void sparkle(Buf& b, double t0, double dur, double amp, uint32_t seed) {
  Rng rng(seed);
  const int n = static_cast<int>(dur * 22);
  for (int i = 0; i < n; ++i)
    chime(b, t0 + rng.range(0, dur), rng.range(2200, 4200), amp * rng.range(0.3, 1), 0.06);
}

// Each coin is three modes at uneven ratios, which sound like metal rather than a musical note.
// The first coin takes no random time, so its frequency is the first number drawn from rng; an
// extra draw would change all the coins after it.
void coins(Buf& b, double t0, double dur, int count, double amp, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double t = t0 + (i == 0 ? 0 : rng.range(0, dur));  // the first coin on the beat
    const double f = rng.range(1900, 2600);
    addModes(b, t, {f, f * 1.52, f * 2.31}, {0.06, 0.04, 0.03}, {0.6, 0.35, 0.2}, amp);
  }
}

// The map is built on the first call and shared afterwards. Keys are paths below "MP3/" without
// the extension. A key ending in an underscore is completed by a variant digit in the name asked
// for, while a key ending in a digit, such as ev_video_watched_3, is a whole name.
const std::map<std::string, Recipe>& recipes() {
  // Every recipe starts on its accent: the sound is heard the moment the game plays it.
  static const std::map<std::string, Recipe> r = {
      {"ev_button_click", {SoundRole::Ui, [](Buf& b, int, double) {
         addTone(b, 0, 0.05, 1900, 1300, Wave::Sine, 0.7, Env{0.0005, 0.012});
         addNoise(b, 0, 0.02, 0.5, Env{0.0003, 0.004}, 4000, 4000, 1.2, 3);
         pop(b, 0.005, 500, 700, 0.4);
       }}},
      {"ev_throw_", {SoundRole::Throw, [](Buf& b, int v, double p) {
         // The flick of the blade leaving the hand, then the air it cuts: loudest within
         // 30 ms and gone before the knife arrives five frames later.
         addNoise(b, 0, 0.012, 0.7, Env{0.0004, 0.003}, 6500 * p, 5000 * p, 1.4, 150 + v);
         // Each layer adds v to its own base seed, so neither layers nor variants share their
         // noise: variant 2 uses 152, 102 and 202.
         whoosh(b, 0, 0.11, 0.012, 0.025, 1200 * p, 4800 * p, 0.9, 100 + v);
         addNoise(b, 0.004, 0.07, 0.3, Env{0.01, 0.018}, 5500 * p, 8000 * p, 3, 200 + v);
       }}},
      {"hit/ev_hit_", {SoundRole::Hit, [](Buf& b, int v, double p) { woodThud(b, 0, p, 0.9, 300 + v); }}},
      {"hit/ev_knife_clash_", {SoundRole::Loss, [](Buf& b, int v, double p) {
         metalClang(b, 0, p, 0.8, 400 + v);
         // A low knock under the ring; it stays at the same pitch in all variants, as p is not
         // applied.
         addTone(b, 0, 0.12, 200, 120, Wave::Sine, 0.4, Env{0.001, 0.04});
       }}},
      {"hit/ev_apple_hit_", {SoundRole::Apple, [](Buf& b, int v, double p) {
         // Less of the blade's click, more of the juicy crunch around it.
         addNoise(b, 0, 0.06, 0.5, Env{0.001, 0.012}, 5000 * p, 2500 * p, 1.0, 500 + v);
         // Nine short grains start at random between 0.02 and 0.18 s. Their seeds step by ten per
         // variant, 530 to 538 for the first and 540 to 548 for the second, so no grain is
         // repeated in another variant.
         Rng rng(510 + v);
         for (int i = 0; i < 9; ++i)
           addNoise(b, 0.02 + rng.range(0, 0.16), 0.04, 0.5, Env{0.002, 0.01}, rng.range(700, 1600) * p,
                    rng.range(400, 900) * p, 4, 520 + i + v * 10);
         addTone(b, 0, 0.12, 260 * p, 150 * p, Wave::Sine, 0.5, Env{0.001, 0.03});
       }}},
      {"hit/ev_apple_hit_gold_", {SoundRole::Apple, [](Buf& b, int v, double p) {
         addNoise(b, 0, 0.06, 0.6, Env{0.0005, 0.012}, 5000 * p, 2500 * p, 1.0, 600 + v);
         // Two rising chimes 80 ms apart mark the golden apple over the cut. They follow p, while
         // the sparkle takes its pitches from its own range.
         chime(b, 0.01, 1568 * p, 0.5, 0.25);
         chime(b, 0.09, 2349 * p, 0.45, 0.3);
         sparkle(b, 0.05, 0.3, 0.15, 610 + v);
       }}},
      {"ev_target_appear_", {SoundRole::StageStart, [](Buf& b, int v, double p) {
         // The target pops into place, then rises with a short sweep.
         pop(b, 0, 380 * p, 760 * p, 0.6);
         // The sweep ends at 760 * p, the same pitch the pop reaches, so the two layers agree.
         addTone(b, 0.01, 0.22, 300 * p, 760 * p, Wave::Triangle, 0.28, Env{0.004, 0.09});
         whoosh(b, 0, 0.22, 0.004, 0.06, 700 * p, 2400 * p, 0.25, 700 + v);
       }}},
      {"ev_game_over", {SoundRole::GameOver, [](Buf& b, int, double) {
         // Four falling notes 0.26 s apart. The first three last 0.3 s and overlap the next by
         // 0.04 s; the fourth is held for 0.8 s and sags to 94 percent of its pitch.
         const int notes[] = {67, 66, 65, 63};
         for (int i = 0; i < 4; ++i)
           addTone(b, i * 0.26, i == 3 ? 0.8 : 0.3, noteHz(notes[i]), noteHz(notes[i]) * (i == 3 ? 0.94 : 1),
                   Wave::Triangle, 0.6, Env{0.004, i == 3 ? 0.4 : 0.15}, 5, i == 3 ? 0.02 : 0.005);
         // The filter works on what is already in the buffer, so it has to follow the strokes it
         // should soften; one added below it would keep its highs.
         lowpass(b, 3000);
       }}},
      {"ev_hit_last", {SoundRole::Burst, [](Buf& b, int, double) {
         woodThud(b, 0, 0.8, 1.0, 801);
         Rng rng(802);
         // Twenty-four grains of debris are spread over 0.35 s, starting 20 ms in so that the thud
         // is heard first.
         for (int i = 0; i < 24; ++i)
           addNoise(b, 0.02 + rng.range(0, 0.35), 0.05, rng.range(0.2, 0.5), Env{0.001, 0.012},
                    rng.range(1500, 4000), rng.range(800, 2000), 2, 810 + i);
         // The attack is 45 percent of 0.4 s, so this air swells behind the thud instead of
         // competing with it.
         swish(b, 0.05, 0.4, 2000, 400, 0.4, 803);
       }}},
      {"ev_hit_last_special", {SoundRole::Burst, [](Buf& b, int, double) {
         woodThud(b, 0, 0.7, 1.0, 901);
         metalClang(b, 0, 0.8, 0.4, 902, 1.5);
         addArpeggio(b, 0.12, {noteHz(72), noteHz(76), noteHz(79), noteHz(84)}, 0.07, 0.6, 0.35, Wave::Triangle, Env{0.003, 0.2});
         sparkle(b, 0.3, 0.5, 0.15, 903);
       }}},
      {"ev_spike_", {SoundRole::LossSpike, [](Buf& b, int v, double p) {
         // Two falling tones with no simple ratio between them make the ring; the higher one is
         // weaker and fades sooner.
         addTone(b, 0, 0.3, 2600 * p, 1700 * p, Wave::Sine, 0.6, Env{0.0008, 0.07});
         addTone(b, 0, 0.3, 4100 * p, 3300 * p, Wave::Sine, 0.25, Env{0.0008, 0.05});
         addNoise(b, 0, 0.03, 0.5, Env{0.0003, 0.006}, 6000, 6000, 1, 1000 + v);
       }}},
      {"ev_shop_random_beep", {SoundRole::UiTick, [](Buf& b, int, double) {
         addTone(b, 0, 0.05, 1250, 1250, Wave::Square, 0.5, Env{0.001, 0.02});
       }}},
      {"ev_shop_random_unlock", {SoundRole::Reward, [](Buf& b, int, double) {
         addArpeggio(b, 0, {noteHz(72), noteHz(76), noteHz(79), noteHz(84)}, 0.08, 0.7, 0.4, Wave::Triangle, Env{0.003, 0.22});
         // The plucks climb through notes 60, 64, 68 and 72, one every 0.08 s, beneath the
         // arpeggio.
         for (int i = 0; i < 4; ++i) addPluck(b, i * 0.08, noteHz(60 + i * 4), 0.5, 0.25, 0.7, 1100 + i);
         sparkle(b, 0.3, 0.5, 0.2, 1110);
       }}},
      {"ev_shop_random_activate", {SoundRole::Ui, [](Buf& b, int, double) {
         // The spin is switched on with a clack, then winds up.
         addModes(b, 0, {1500, 3100}, {0.02, 0.012}, {0.7, 0.3}, 0.8);
         // The tone and the air below it both rise over the same 0.5 s, so they are heard as one
         // movement.
         addTone(b, 0, 0.5, 400, 1600, Wave::Square, 0.3, Env{0.004, 0.3}, 14, 0.04);
         whoosh(b, 0, 0.5, 0.004, 0.2, 600, 4000, 0.25, 1201);
       }}},
      {"ev_shop_select_item", {SoundRole::Ui, [](Buf& b, int, double) {
         addPluck(b, 0, 880, 0.3, 0.5, 0.8, 1301);
         // 1320 Hz is one and a half times the pluck's 880 Hz, a fifth above it.
         addTone(b, 0, 0.3, 1320, 1320, Wave::Sine, 0.25, Env{0.002, 0.08});
       }}},
      {"ev_shop_select_locked_item", {SoundRole::Ui, [](Buf& b, int, double) {
         // Two low, sagging buzzes, the second deeper. It enters at 0.13 s, just before the first
         // ends at 0.14 s, so there is no gap.
         addTone(b, 0, 0.14, 233, 220, Wave::Square, 0.4, Env{0.003, 0.08});
         addTone(b, 0.13, 0.2, 196, 185, Wave::Square, 0.4, Env{0.003, 0.1});
         lowpass(b, 2500);
       }}},
      {"ev_shop_pop_up_unlock", {SoundRole::Reward, [](Buf& b, int, double) {
         // The popup lands with a bright hit, then rises and sparkles.
         chime(b, 0, noteHz(79), 0.5, 0.2);
         whoosh(b, 0, 0.4, 0.004, 0.15, 400, 3000, 0.4, 1401);
         // Glides up twelve notes, one octave, to the pitch of the opening chime.
         addTone(b, 0.05, 0.7, noteHz(67), noteHz(79), Wave::Triangle, 0.35, Env{0.02, 0.3});
         sparkle(b, 0.2, 0.55, 0.2, 1402);
       }}},
      {"ev_shop_select_item_confirm", {SoundRole::Ui, [](Buf& b, int, double) {
         addPluck(b, 0, 660, 0.25, 0.5, 0.8, 1501);
         // The second pluck is a fifth above the first, and the chime starts with it an octave
         // higher still.
         addPluck(b, 0.09, 990, 0.35, 0.5, 0.8, 1502);
         chime(b, 0.09, 1980, 0.15, 0.12);
       }}},
      {"ev_conitinue_timer", {SoundRole::Ui, [](Buf& b, int, double) {
         // Sixteen ticks over eight seconds, the tock lower, the last two seconds tenser.
         for (int i = 0; i < 16; ++i) {
           const double t = i * 0.5;
           // Even steps are the tick at 1900 Hz, odd ones the tock at 1400 Hz. From step 12, at
           // 6.0 s, both rise by 12 percent, to 2128 and 1568 Hz.
           const double f = (i % 2 ? 1400 : 1900) * (i >= 12 ? 1.12 : 1.0);
           addModes(b, t, {f, f * 1.7}, {0.025, 0.015}, {0.7, 0.3}, 0.6);
           addNoise(b, t, 0.015, 0.3, Env{0.0003, 0.004}, 5000, 5000, 1, 1600 + i);
         }
         // Nearly inaudible beside the ticks, at 0.01 against 0.6, but it carries the signal on to
         // 8.0 s, past the last tick at 7.5 s.
         addTone(b, 7.6, 0.4, 880, 880, Wave::Sine, 0.01, Env{0.01, 0.1});
       }}},
      {"ev_logo", {SoundRole::Reward, [](Buf& b, int, double) {
         // Played as the logo's knife sticks into its log.
         metalClang(b, 0, 1.25, 0.6, 1702, 2.2);
         addTone(b, 0, 0.5, 120, 55, Wave::Sine, 0.8, Env{0.002, 0.12});
         sparkle(b, 0.1, 0.5, 0.15, 1703);
       }}},
      {"ev_video_watched_3", {SoundRole::Reward, [](Buf& b, int, double) {
         // The 3 is part of this name: the exact lookup finds it before any digit is taken off, so
         // the variant stays 1.
         chime(b, 0, noteHz(84), 0.5, 0.15);
         chime(b, 0.1, noteHz(88), 0.5, 0.25);
       }}},
      {"ev_apples_coins", {SoundRole::Reward, [](Buf& b, int, double) {
         coins(b, 0, 0.9, 22, 0.35, 1801);
         sparkle(b, 0.1, 0.8, 0.1, 1802);
       }}},
      {"ev_buttons_appear_3", {SoundRole::Ui, [](Buf& b, int, double) {
         // Each pop starts and ends higher than the one before: 350 to 800 Hz, 470 to 1000 Hz,
         // then 590 to 1200 Hz.
         for (int i = 0; i < 3; ++i) pop(b, i * 0.11, 350 + i * 120, 800 + i * 200, 0.6);
       }}},
      {"ev_boss_fight_hit", {SoundRole::BossIntro, [](Buf& b, int, double) {
         drumHit(b, 0, 1.0, 1901);
         // The chord enters 20 ms after the drum and with a soft attack, which leaves the strike
         // clear. Each note is kept low because four saws add up.
         for (int n : {48, 55, 60, 63})
           addTone(b, 0.02, 1.1, noteHz(n), noteHz(n), Wave::Saw, 0.18, Env{0.02, 0.45}, 5, 0.004);
         metalClang(b, 0.0, 0.6, 0.3, 1902, 2);
         lowpass(b, 4000);
       }}},
      {"ev_boss_fight_rare", {SoundRole::BossIntro, [](Buf& b, int, double) {
         drumHit(b, 0, 1.0, 2001);
         // The top step is four semitones here and three in ev_boss_fight_hit, which turns the
         // chord from minor to major.
         for (int n : {50, 57, 62, 66})
           addTone(b, 0.02, 1.1, noteHz(n), noteHz(n), Wave::Saw, 0.17, Env{0.02, 0.45}, 5, 0.004);
         sparkle(b, 0.1, 0.9, 0.15, 2002);
         lowpass(b, 5000);
       }}},
      {"ev_boss_fight_legendary", {SoundRole::BossIntro, [](Buf& b, int, double) {
         // A roll that opens with a strike and grows into the chord.
         for (int i = 0; i < 8; ++i) drumHit(b, i * 0.06, i == 0 ? 0.8 : 0.45 + i * 0.05, 2101 + i);
         // The roll's last hit falls at 0.42 s, so 0.48 s is its next step, where chord and final
         // drum land together. After the opening strike at 0.8 the roll climbs from 0.5 back to
         // 0.8, and the final hit tops it at 1.0. Change the roll's count or spacing and these
         // times must move too.
         for (int n : {45, 52, 57, 61, 64})
           addTone(b, 0.48, 1.0, noteHz(n), noteHz(n), Wave::Saw, 0.16, Env{0.02, 0.45}, 5, 0.005);
         drumHit(b, 0.48, 1.0, 2110);
         sparkle(b, 0.5, 0.9, 0.2, 2111);
         lowpass(b, 5000);
       }}},
      {"ev_boss_defeated", {SoundRole::Reward, [](Buf& b, int, double) {
         drumHit(b, 0, 0.7, 2200);
         fanfare(b, 0, {60, 64, 67, 72}, 0.12, 0.8, Wave::Triangle);
         // Lands on the fanfare's last note: three steps of 0.12 s.
         drumHit(b, 0.36, 0.6, 2201);
       }}},
      {"ev_boss_defeated_rare", {SoundRole::Reward, [](Buf& b, int, double) {
         drumHit(b, 0, 0.7, 2300);
         fanfare(b, 0, {62, 66, 69, 74, 78}, 0.11, 0.8, Wave::Triangle);
         sparkle(b, 0.4, 0.9, 0.15, 2301);
         // Four steps of 0.11 s put the last of the five notes here.
         drumHit(b, 0.44, 0.6, 2302);
       }}},
      {"ev_boss_defeated_legendary", {SoundRole::Reward, [](Buf& b, int, double) {
         fanfare(b, 0, {60, 64, 67, 72, 76, 79}, 0.1, 0.8, Wave::Saw);
         // Filtered before the drums, chime and sparkle are drawn: only the harsh saw fanfare is
         // softened and the rest keeps its brightness.
         lowpass(b, 4500);
         drumHit(b, 0, 0.8, 2400);
         chime(b, 0, noteHz(84), 0.3, 0.2);
         sparkle(b, 0.3, 1.1, 0.2, 2401);
         // The sixth note starts after five steps of 0.1 s, together with this hit.
         drumHit(b, 0.5, 0.7, 2402);
       }}},
      {"ev_boss_defeated_end", {SoundRole::Reward, [](Buf& b, int, double) {
         // The defeated boss is swept away: a burst of air that falls.
         whoosh(b, 0, 0.45, 0.004, 0.14, 3500, 400, 0.7, 2501);
         addTone(b, 0, 0.4, 900, 300, Wave::Triangle, 0.3, Env{0.004, 0.15});
       }}},
      {"ev_bought", {SoundRole::Reward, [](Buf& b, int, double) {
         coins(b, 0, 0.15, 5, 0.4, 2601);
         // Starts while the five coins are still falling, so the purchase closes on one clear
         // note.
         chime(b, 0.12, 2093, 0.5, 0.25);
       }}},
      {"ev_apple_pie_state", {SoundRole::BossPhase, [](Buf& b, int, double) {
         addNoise(b, 0, 0.35, 0.6, Env{0.005, 0.1}, 900, 300, 2, 2701);
         Rng rng(2702);
         // Fourteen brief crackles over 0.4 s, on top of the duller noise that gives the crust its
         // body.
         for (int i = 0; i < 14; ++i)
           addNoise(b, rng.range(0, 0.4), 0.04, 0.4, Env{0.001, 0.01}, rng.range(2000, 4000), 1500, 2, 2710 + i);
         addTone(b, 0, 0.3, 200, 120, Wave::Sine, 0.4, Env{0.002, 0.08});
       }}},
      {"ev_aqua_helmet_state", {SoundRole::BossPhase, [](Buf& b, int, double) {
         // The helmet floods: a gulp, then bubbles rising.
         addTone(b, 0, 0.14, 220, 520, Wave::Sine, 0.7, Env{0.003, 0.05});
         Rng rng(2801);
         for (int i = 0; i < 14; ++i) {
           // Each bubble glides up to 2.2 times its start, for example from 300 to 660 Hz. f is
           // kept in a variable because both ends of the glide need the same draw.
           const double f = rng.range(300, 700);
           addTone(b, rng.range(0.05, 0.7), 0.12, f, f * 2.2, Wave::Sine, 0.4, Env{0.005, 0.04});
         }
         // The slow attack of 0.2 s keeps the water bed out of the way of the opening gulp.
         addNoise(b, 0, 0.9, 0.2, Env{0.2, 0.3}, 400, 300, 1.5, 2802);
       }}},
      {"ev_camera_state", {SoundRole::BossPhase, [](Buf& b, int, double) {
         addNoise(b, 0, 0.03, 0.8, Env{0.0003, 0.006}, 3500, 3500, 1.5, 2901);
         addModes(b, 0, {1800, 3100}, {0.02, 0.015}, {0.6, 0.3}, 0.5);
         // A second, duller click 90 ms after the first makes the pair; the thin rising tone
         // begins as this one ends, at 0.12 s.
         addNoise(b, 0.09, 0.03, 0.7, Env{0.0003, 0.006}, 2500, 2500, 1.5, 2902);
         addTone(b, 0.12, 0.45, 1500, 6000, Wave::Sine, 0.15, Env{0.05, 0.2});
       }}},
      {"ev_fan_state", {SoundRole::BossPhase, [](Buf& b, int, double) {
         // The switch clicks and the blades spin up.
         addModes(b, 0, {1300, 2700}, {0.02, 0.012}, {0.7, 0.3}, 0.9);
         addNoise(b, 0, 0.02, 0.5, Env{0.0003, 0.004}, 3000, 3000, 1.5, 3002);
         // The long attacks here and in the noise below let the click stand alone before the motor
         // is heard.
         addTone(b, 0, 1.0, 40, 180, Wave::Saw, 0.3, Env{0.3, 0.5}, 0, 0);
         addNoise(b, 0, 1.0, 0.5, Env{0.4, 0.4}, 400, 1800, 1.2, 3001);
         lowpass(b, 3000);
       }}},
      {"ev_grill_state", {SoundRole::BossPhase, [](Buf& b, int, double) {
         // Meat meets the hot grill, then sizzles.
         addNoise(b, 0, 0.08, 0.9, Env{0.001, 0.03}, 4500, 5500, 0.8, 3100);
         addNoise(b, 0, 1.2, 0.5, Env{0.15, 0.6}, 5000, 6000, 0.7, 3101);
         Rng rng(3102);
         for (int i = 0; i < 40; ++i)
           addNoise(b, rng.range(0, 1.1), 0.02, rng.range(0.2, 0.6), Env{0.0005, 0.004}, rng.range(3000, 7000), 4000, 2, 3110 + i);
         // Takes the low end off all the layers at once, leaving only hiss and crackle.
         highpass(b, 900);
       }}},
      {"ev_knight_helmet_state", {SoundRole::BossPhase, [](Buf& b, int, double) {
         metalClang(b, 0, 0.6, 0.7, 3201, 1.6);
         // A scrape between two clangs: it runs from 0.08 to 0.53 s and so is still fading when
         // the second, lower clang falls at 0.45 s.
         addNoise(b, 0.08, 0.45, 0.35, Env{0.05, 0.2}, 3000, 1500, 4, 3202);
         metalClang(b, 0.45, 0.5, 0.5, 3203, 1.2);
       }}},
      {"ev_xp_bar_pop", {SoundRole::Reward, [](Buf& b, int, double) { pop(b, 0, 420, 980, 0.9); }}},
      {"ev_xp_bar_fill", {SoundRole::Reward, [](Buf& b, int, double) {
         addTone(b, 0, 0.65, 400, 1400, Wave::Triangle, 0.4, Env{0.03, 0.4}, 18, 0.02);
         // Eight steps climb from 900 to 1740 Hz, the last at 0.49 s, inside the 0.65 s sweep.
         for (int i = 0; i < 8; ++i) addTone(b, i * 0.07, 0.06, 900 + i * 120, 900 + i * 120, Wave::Sine, 0.25, Env{0.002, 0.02});
       }}},
      {"ev_xp_unlocked_popup", {SoundRole::Reward, [](Buf& b, int, double) {
         addArpeggio(b, 0, {noteHz(67), noteHz(71), noteHz(74), noteHz(79)}, 0.09, 0.7, 0.4, Wave::Sine, Env{0.003, 0.25});
         sparkle(b, 0.25, 0.6, 0.15, 3301);
       }}},
      {"powerups/ev_pwr_up_second_chance", {SoundRole::Reward, [](Buf& b, int, double) {
         // Two double beats like a heart: strokes at 0 and 0.12 s, then at 0.3 and 0.42 s, the
         // second of each pair lower and softer.
         for (int i = 0; i < 2; ++i) {
           addTone(b, i * 0.3, 0.2, 90, 60, Wave::Sine, 0.8, Env{0.003, 0.05});
           addTone(b, i * 0.3 + 0.12, 0.2, 80, 55, Wave::Sine, 0.6, Env{0.003, 0.05});
         }
         addTone(b, 0.5, 0.7, noteHz(72), noteHz(84), Wave::Triangle, 0.35, Env{0.1, 0.3});
         sparkle(b, 0.6, 0.5, 0.15, 3401);
       }}},
      {"powerups/ev_pwr_up_extra_continue", {SoundRole::Reward, [](Buf& b, int, double) {
         // A bright strike, then the power winds up into a chord.
         chime(b, 0, noteHz(79), 0.6, 0.2);
         addTone(b, 0, 0.6, 300, 1200, Wave::Square, 0.25, Env{0.01, 0.3}, 10, 0.03);
         // The chord comes in at 0.45 s, before the sweep ends at 0.6 s, so the rise flows into
         // it.
         for (int n : {67, 71, 74, 79}) addTone(b, 0.45, 0.7, noteHz(n), noteHz(n), Wave::Triangle, 0.2, Env{0.01, 0.3});
         sparkle(b, 0.5, 0.6, 0.15, 3501);
         lowpass(b, 6000);
       }}},
      {"powerups/ev_pwr_up_extra_apples", {SoundRole::Reward, [](Buf& b, int, double) {
         coins(b, 0, 0.7, 16, 0.3, 3601);
         addArpeggio(b, 0.3, {noteHz(76), noteHz(79), noteHz(84)}, 0.08, 0.6, 0.35, Wave::Sine, Env{0.003, 0.25});
       }}},
      {"ev_double_xp", {SoundRole::Reward, [](Buf& b, int, double) {
         chime(b, 0, noteHz(79), 0.5, 0.15);
         chime(b, 0.14, noteHz(86), 0.5, 0.25);
       }}},
      {"ev_random_knife_switch", {SoundRole::UiTick, [](Buf& b, int, double) {
         addTone(b, 0, 0.06, 1600, 1400, Wave::Sine, 0.5, Env{0.0008, 0.015});
         addNoise(b, 0, 0.02, 0.25, Env{0.0003, 0.004}, 5000, 5000, 1, 3701);
       }}},
  };
  return r;
}

}  // namespace

// Looks the recipe up, draws it into a fresh buffer and brings that to the level of its role. A
// name without a recipe gives a Sound with no samples, which the caller must check.
Sound effectSound(const std::string& name) {
  const auto& r = recipes();
  auto it = r.find(name);
  int variant = 1;
  // The exact name goes first; only then is a final 1 to 3 read as the variant. "hit/ev_hit_2" is
  // not a key, so it becomes "hit/ev_hit_" with variant 2. The test for an empty name must precede
  // back(), which is undefined on an empty string.
  if (it == r.end() && !name.empty() && name.back() >= '1' && name.back() <= '3') {
    it = r.find(name.substr(0, name.size() - 1));
    variant = name.back() - '0';
  }
  if (it == r.end()) return {};
  // Indexed by the variant itself, so entry 0 is only a filler. Variant 1 is as written, 2 is 7
  // percent higher and 3 is 7 percent lower.
  const double pitch[] = {1.0, 1.0, 1.07, 0.93};
  Buf b = silence(0.05);
  it->second.draw(b, variant, pitch[variant]);
  const bool timer = name == "ev_conitinue_timer";
  const Level level = levelOf(it->second.role);
  // The countdown's strokes run to 8.0 s, far longer than the other recipes, hence its own value.
  finish(b, level, timer ? 8.2 : 1.45);
  return {b, level};
}

namespace {

// The encoder rebuilds a rounded-off transient a little higher than it was; what counts is the
// peak a decoder gives back, so the gain is corrected against that.
std::vector<unsigned char> encodeKeepingCeiling(Sound& sound) {
  auto mp3 = encodeMp3(sound.samples);
  // Encodes, decodes and measures again, for at most three corrections, because a new gain also
  // changes what the encoder rounds off.
  for (int pass = 0; pass < 3; ++pass) {
    const Buf decoded = decodeMp3(mp3);
    float peak = 0;
    for (float s : decoded) peak = std::max(peak, std::abs(s));
    const double over = toDb(peak) - sound.level.ceilingDb;
    if (over <= 0.1) break;
    // Aims 0.1 dB below the ceiling so that the next pass can stop. With a ceiling of -6 dB and a
    // decoded peak of -5.2 dB, over is 0.8 and the gain is -0.9 dB. The gain is applied to the
    // caller's samples, so corrections add up from pass to pass.
    const auto gain = static_cast<float>(fromDb(-over - 0.1));
    for (auto& s : sound.samples) s *= gain;
    mp3 = encodeMp3(sound.samples);
  }
  return mp3;
}

}  // namespace

// Queues one job per sound. Each job holds its own copy of the path but refers to the selection
// and the output, so both must outlive the jobs.
void addSoundJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& s, Output& out) {
  for (const auto& path : m.sounds) {
    jobs.push_back({path, 3, [path, &s, &out] {
                      // "MP3/<name>.mp3"
                      const std::string name = path.substr(4, path.size() - 8);
                      Sound sound;
                      const std::string boss = "boss_hit/ev_hit_";
                      // The prefix is followed by the variant digit, one separator and the stem:
                      // "boss_hit/ev_hit_2_abc" gives variant 2 and stem "abc". The size check
                      // makes sure that the stem has at least one character.
                      if (name.rfind(boss, 0) == 0 && name.size() > boss.size() + 2)
                        sound = bossHitSound(name.substr(boss.size() + 2), name[boss.size()] - '0');
                      else
                        sound = effectSound(name);
                      // No samples means that no recipe matched; the job reports it and writes no
                      // file.
                      if (sound.samples.empty()) {
                        std::fprintf(stderr, "assetgen: no recipe for sound %s\n", path.c_str());
                        return;
                      }
                      const auto mp3 = encodeKeepingCeiling(sound);
                      // The sound is encoded once, and every selected set gets the same bytes.
                      for (const auto& set : s.sets) out.write(set.root, path, mp3);
                    }});
  }
}

}  // namespace assetgen
