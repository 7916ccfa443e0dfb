"""What aminoquiz's window says and where it puts names, by the design's own words and figures,
for every check that reads the window through the accessibility bus or a screen reader."""

NAMES = ["2-аминобутановая кислота", "3-аминобутановая кислота", "2-аминопентановая кислота",
         "2-амино-3-метилбутановая кислота", "2-амино-2-метилбутановая кислота"]
FORMULAS = [f"Формула {p}" for p in range(1, 6)]
# A shown formula with no name beside it says so.
EMPTY = [f"{f}: пусто" for f in FORMULAS]
TASK = ["Проверь себя!", "Ваша задача:",
        "соотнести названия аминокислот с их структурными формулами.", "Введите ваше имя:"]
SUCCESS = "Вы все правильно угадали!Молодец!"
FAILURE = "К сожалению вы не угадали! Попытайтесь еще раз!"
# Where each formula puts a name down, on the content plane; formula 1's box starts at (24, 0).
SLOTS = [(240, 58), (307, 155), (240, 260), (307, 361), (240, 467)]
FORMULA1_PLACE = (24, 0)
# What each screen shows, in the order it stands on the screen (top to bottom, then left to
# right) by the places of the window description and the names' start places: not the order of
# the answer.
MATCHING_ORDER = [EMPTY[0], NAMES[2], EMPTY[1], NAMES[3], NAMES[0], EMPTY[2], NAMES[1],
                  EMPTY[3], NAMES[4], EMPTY[4], "Я готов!", "Выход"]
MATCHING_SPOKEN = ", ".join(MATCHING_ORDER)
START_SPOKEN = ", ".join(TASK[:3] + ["Начать", TASK[3]])
# The task, once, at the end of the matching screen's words.
TASK_ENDING = (". Возьмите название и нажмите на его формулу, а когда все пять на месте — «Я готов!». "
               "С клавиатуры: эф шесть — переход на названия и формулы, пробел — взять и положить, "
               "эф один — справка.")
CUT_OFF = "Не всё помещается в окне: разверните его"
TOOK = "Взято: {}"
PUT = "{} — у формулы {}"
# After the drop that places the fifth name, whatever the pairs.
ALL_PLACED = ". Все названия на месте. Закончить: эф шесть до кнопок, первой будет «Я готов!»."
# A carried name's description, and its name while it is carried.
CARRIED = "взято, положите у формулы"
CARRIED_NAME = "{} — взято"
