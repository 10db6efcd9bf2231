#include "app/texts/text_table.h"

namespace orvane {

// The interface texts, French then English, by text number.
const std::array<TextPair, kTextCount + 1> kTextTable = {{
    {"", ""},
    {"&Réduire",
     "&Minimize"},  // 1
    {"&Quitter",
     "&Quit"},  // 2
    {"Options d'affichage",
     "Image display"},  // 3
    {"Taille de l'image",
     "Image size"},  // 4
    {"Changement automatique",
     "Automatic change"},  // 5
    {"Texte des icônes",
     "Icon text"},  // 6
    {"Dossier contenant les papiers peints",
     "Folder containing the wallpapers"},  // 7
    {"&Centré",
     "&Centered"},  // 8
    {"&Mosaïque",
     "&Tiled"},  // 9
    {"A&uto",
     "&Auto"},  // 10
    {"Ré&trécir l'image à la taille de l'écran",
     "&Shrink image to screen size"},  // 11
    {"A&grandir l'image à la taille de l'écran",
     "&Enlarge image to screen size"},  // 12
    {"Rééc&hantillonnage de qualité (plus lent)",
     "Hi&gh quality image resampling (slower)"},  // 13
    {"Changer le papier peint toutes &les",
     "Change the wallpaper e&very"},  // 14
    {"Changer le papier peint au &démarrage",
     "Change the wallpaper at start&up"},  // 15
    {"minut&es",
     "m&inutes"},  // 16
    {"Tran&sparent",
     "Tra&nsparent"},  // 17
    {"C&ouleur adaptée",
     "Ada&ptive color"},  // 18
    {"&Inclure les sous-dossiers",
     "Inc&lude subfolders"},  // 19
    {"&Parcourir...",
     "B&rowse..."},  // 20
    {"Logiciel gratuit",
     "Freeware"},  // 21
    {"© 2026",
     "© 2026"},  // 22
    {"Brenhault",
     "Brenhault"},  // 23
    {"orvane.example.org",
     "orvane.example.org"},  // 24
    {"Réduit la fenêtre",
     "Minimize the window"},  // 25
    {"Quitte le programme",
     "Quit the program"},  // 26
    {"Affiche le papier peint centré sur l'écran",
     "Display the wallpaper centered"},  // 27
    {"Affiche le papier peint en mosaïque sur l'écran",
     "Display the wallpaper tiled"},  // 28
    {"Si l'image est plus petite que 256x256, affiche en mosaïque, sinon affiche centré.",
     "If the picture is smaller than 256x256, display tiled, otherwise display centered"},  // 29
    {"Rétrécit l'image si elle est plus grande que l'écran",
     "Shrink the picture if it is bigger than the screen"},  // 30
    {"Agrandit l'image si elle est plus petite que l'écran",
     "Enlarge the picture if it is smaller than the screen"},  // 31
    {"Agrandit ou rétrécit l'image avec un algorithme de qualité (plus lent)",
     "Enlarge or shrink the picture with a high quality algorithm (slower)"},  // 32
    {"Nombre de minutes entre deux changements de papier peint",
     "Number of minutes between two wallpaper changes"},  // 33
    {"Affiche un papier peint au hasard toutes les xx minutes",
     "Display a random wallpaper every xx minutes"},  // 34
    {"Affiche un papier peint au hasard à chaque démarrage de Windows",
     "Display a random wallpaper each time Windows starts"},  // 35
    {"Affiche le texte des icônes du bureau en transparence",
     "Use transparency for the desktop icon text"},  // 36
    {"Affiche le texte des icônes du bureau sur un fond uni adapté aux couleurs de l'image",
     "Use a color taken from the image background for the desktop icon text"},  // 37
    {"Inclut les sous-dossiers",
     "Include the subfolders"},  // 38
    {"Indique le dossier contenant les images",
     "Indicate the folder containing the wallpapers"},  // 39
    {"Affiche une boîte de sélection de dossier",
     "Show a folder selection dialog"},  // 40
    {"Démarre votre logiciel de navigation pour envoyer un message à l'auteur",
     "Run your browser to send an email to the author"},  // 41
    {"Démarre votre logiciel de navigation pour aller sur le site d'Orvane",
     "Run your browser to visit the Orvane website"},  // 42
    {"Cliquez sur l'icône avec le bouton droit...",
     "Click the icon with the right button..."},  // 43
    {"Aucu&n",
     "&None"},  // 44
    {"&Réglages...",
     "&Setup..."},  // 45
    {"&Aide",
     "&Help"},  // 46
    {"&Quitter",
     "&Quit"},  // 47
    {"Les sous-dossiers du répertoire Windows peuvent contenir plusieurs milliers d'images (à cause du stockage temporaire des images Internet). Il n'est pas recommandé d'utiliser cette option avec le répertoire Windows pour des raisons de performance.",
     "The subfolders from the Windows folder may contain several thousand pictures (because of the temporary internet files). It is not recommended to use this option with the Windows folder for performance reasons."},  // 48
    {"Le dossier « %1 » n'existe pas.",
     "The folder \"%1\" does not exist."},  // 49
    {"Choisissez le dossier contenant les papiers peints",
     "Choose the folder containing the wallpapers"},  // 50
    {"Voulez-vous lancer votre navigateur Internet pour visiter le site d'Orvane ?",
     "Do you want to launch your Internet browser to visit the Orvane website?"},  // 51
    {"Ne pas faire apparaître de &bordures",
     "Avoid &borders around the picture"},  // 52
    {"Redimensionne l'image sur la plus petite dimension. Utile pour éviter les bordures en élargissant une image 1024*768 sur un écran 1280*1024 par exemple",
     "Resize the picture on the smallest dimension. Useful to avoid borders when resizing 1024*768 picture to 1280*1024 screen for example"},  // 53
    {"Désactiver l'affichage en mi&niature",
     "&Disable thumbnail display"},  // 54
    {"Désactive l'affichage en miniature dans l'écran ci-dessus ; accélère le changement de papier peint",
     "Disable thumbnail display in monitor above; speeds up wallpaper change"},  // 55
    {"Changement marche/arrêt (F7)",
     "Change on/off (F7)"},  // 56
    {"&Liste complète...",
     "&Full list..."},  // 57
    {"Changer maintenant (F8)",
     "Change now (F8)"},  // 58
    {"Touche de raccourci indisponible",
     "Hot key unavailable"},  // 59
    {"Un autre programme utilise la touche F7. Le menu de l'icône d'Orvane fait la même chose : « Changement marche/arrêt (F7) ».",
     "Another program uses the F7 key. The menu of Orvane's icon does the same: \"Change on/off (F7)\"."},  // 60
    {"Un autre programme utilise la touche F8. Le menu de l'icône d'Orvane fait la même chose : « Changer maintenant (F8) ».",
     "Another program uses the F8 key. The menu of Orvane's icon does the same: \"Change now (F8)\"."},  // 61
    {"Même image sur tous les &écrans",
     "Same picture on every &monitor"},  // 62
    {"Papier peint &précédent",
     "&Previous wallpaper"},  // 63
    {"&Touches de raccourci...",
     "Hot &keys..."},  // 64
    {"Touches de raccourci",
     "Hot keys"},  // 65
    {"Changement &marche/arrêt",
     "Change &on/off"},  // 66
    {"&Changer maintenant",
     "&Change now"},  // 67
    {"Un autre programme utilise la touche %1. Le menu de l'icône d'Orvane fait la même chose : « %2 ».",
     "Another program uses the %1 key. The menu of Orvane's icon does the same: \"%2\"."},  // 68
    {"%1 est choisie pour deux actions : gardez-la pour une seule.",
     "%1 is chosen for two actions: keep it for one only."},  // 69
    {"%1 seule prendrait cette touche à tous les programmes : ajoutez Ctrl ou Alt.",
     "%1 alone would take this key from every program: add Ctrl or Alt."},  // 70
    {"A&nnuler",
     "C&ancel"},  // 71
    {"Affiche l'aide du programme",
     "Show the program's help"},  // 72
    {"%1 : prise par un autre programme",
     "%1: held by another program"},  // 73
    {"Image illisible",
     "Picture cannot be read"},  // 74
    {"Orvane ne peut pas lire « %1 » : le papier peint reste tel qu'il était.",
     "Orvane cannot read \"%1\": the wallpaper stays as it was."},  // 75
    {"Aucune image",
     "No pictures"},  // 76
    {"Le dossier « %1 » ne contient aucune image. Choisissez-en un autre avec « Parcourir... » dans la fenêtre des options.",
     "The folder \"%1\" holds no pictures. Choose another one with \"Browse...\" in the options window."},  // 77
    {"Ces réglages n'avaient pas le bon type ; ils reprennent leur valeur par défaut :",
     "These settings were stored with the wrong type; they take their default value again:"},  // 78
    {"Aucune image dans ce dossier :\nchoisissez-en un avec Parcourir...",
     "No pictures in this folder:\nchoose one with Browse..."},  // 79
    {"Cette fonction n'est pas encore active",
     "This function is not active yet"},  // 80
    {"Papier peint imposé",
     "Wallpaper fixed"},  // 81
    {"Le papier peint est défini par votre organisation",
     "The wallpaper is set by your organisation"},  // 82
    {"Windows a refusé le papier peint « %1 » : le bureau reste tel qu'il était.",
     "Windows refused the wallpaper \"%1\": the desktop stays as it was."},  // 83
    {"%1 : Windows réserve F12 aux débogueurs. Choisissez une autre touche.",
     "%1: Windows keeps F12 for debuggers. Choose another key."},  // 84
    {"Orvane démarre aussi pour tous les utilisateurs depuis une entrée de démarrage de l'ordinateur, qu'un administrateur doit supprimer.",
     "Orvane also starts for every user from a machine-wide start-up entry, which an administrator must remove."},  // 85
    {"Liste complète",
     "Full list"},  // 86
    {"&Rechercher :",
     "&Search:"},  // 87
    {"Nom",
     "Name"},  // 88
    {"Dossier",
     "Folder"},  // 89
    {"Taille (pixels)",
     "Size (pixels)"},  // 90
    {"Taille (octets)",
     "Size (bytes)"},  // 91
    {"Date",
     "Date"},  // 92
    {"Remarque",
     "Note"},  // 93
    {"en ligne seulement",
     "online only"},  // 94
    {"illisible",
     "unreadable"},  // 95
    {"jamais montrée",
     "never shown"},  // 96
    {"&Mettre en papier peint",
     "Set as &wallpaper"},  // 97
    {"&Ouvrir l'image",
     "&Open picture"},  // 98
    {"Afficher dans le &dossier",
     "Show in &folder"},  // 99
    {"&Ne jamais montrer cette image",
     "&Never show this picture"},  // 100
    {"&Montrer de nouveau cette image",
     "Show this picture &again"},  // 101
    {"&Supprimer l'image",
     "&Delete picture"},  // 102
    {"&Fermer",
     "&Close"},  // 103
    {"Ou&vrir l'image",
     "Open p&icture"},  // 104
    {"Afficher dans le &dossier",
     "Show in fol&der"},  // 105
    {"Ne plus afficher cette &image",
     "Ne&ver show this picture"},  // 106
    {"Prochain changement à %1",
     "Next change at %1"},  // 107
    {"Changement automatique désactivé",
     "Automatic change off"},  // 108
    {"Envoyer « %1 » à la Corbeille ?",
     "Send “%1” to the Recycle Bin?"},  // 109
    {"Orvane ne peut pas ouvrir « %1 » : %2",
     "Orvane cannot open \"%1\": %2"},  // 110
    {"Orvane ne peut pas afficher « %1 » dans son dossier : %2",
     "Orvane cannot show \"%1\" in its folder: %2"},  // 111
    {"Orvane ne peut pas envoyer « %1 » à la Corbeille : %2",
     "Orvane cannot send \"%1\" to the Recycle Bin: %2"},  // 112
    {"« %1 » n'a pas été envoyée à la Corbeille.",
     "\"%1\" was not sent to the Recycle Bin."},  // 113
    {"À pr&opos d'Orvane",
     "&About Orvane"},  // 114
    {"À propos d'Orvane...",
     "About Orvane..."},  // 115
    {"Version %1",
     "Version %1"},  // 116
    {"Licence MIT",
     "MIT licence"},  // 117
    {"&Licences tierces",
     "&Third-party notices"},  // 118
    {"Le fichier des licences tierces « %1 » est introuvable : il accompagne Orvane dans son dossier.",
     "The third-party notices file \"%1\" cannot be found: it comes with Orvane in its folder."},  // 119
    {"&Jamais sur batterie",
     "N&ot on battery"},  // 120
    {"Sur batterie, le minuteur ne change pas le papier peint ; quand le secteur revient, un changement manqué est fait",
     "On battery the timer changes nothing; when mains power comes back, a change it missed is made"},  // 121
    {"orvane.exe [/next | /previous | /pause | /resume | /show | /quit]\n\n  /next       un nouveau papier peint (Changer maintenant)\n  /previous   le papier peint précédent\n  /pause      arrête le changement automatique\n  /resume     reprend le changement automatique\n  /show       la fenêtre des options\n  /quit       quitte Orvane\n\nL'option va à l'Orvane en cours, démarré d'abord s'il ne tourne pas. Code de sortie : 0 fait, 1 refusé, 2 option inconnue.",
     "orvane.exe [/next | /previous | /pause | /resume | /show | /quit]\n\n  /next       a new wallpaper (Change now)\n  /previous   the previous wallpaper\n  /pause      turns the automatic change off\n  /resume     turns the automatic change on\n  /show       the options window\n  /quit       quits Orvane\n\nThe switch goes to the Orvane running, started first when none runs. Exit code: 0 done, 1 refused, 2 unknown switch."},  // 122
    {"Option inconnue : %1 (orvane.exe /? les donne)",
     "Unknown switch: %1 (orvane.exe /? lists them)"},  // 123
    {"Une seule option à la fois : %1 est de trop",
     "One switch at a time: %1 is one too many"},  // 124
    {"Orvane ne répond pas",
     "Orvane is not answering"},  // 125
    {"Orvane n'a pas pu être démarré",
     "Orvane could not be started"},  // 126
    {"%1 refusé : le dossier ne contient aucune image",
     "%1 refused: the folder holds no pictures"},  // 127
    {"%1 refusé : aucun papier peint précédent",
     "%1 refused: no previous wallpaper to go back to"},  // 128
    {"%1 refusé : une fenêtre d'Orvane attend une réponse",
     "%1 refused: a box of Orvane's is waiting for an answer"},  // 129
    {"%1 refusé : l'Orvane en cours ne connaît pas cette option",
     "%1 refused: the Orvane running does not know this switch"},  // 130
    {"Autres dossiers à &voir...",
     "More &folders..."},  // 131
    {"D'autres dossiers d'images, chacun avec ou sans ses sous-dossiers",
     "Further picture folders, each with or without its subfolders"},  // 132
    {"Autres dossiers d'images",
     "More picture folders"},  // 133
    {"Dossiers en plus du dossier principal (cochés : avec leurs sous-dossiers) :",
     "Folders besides the main one (ticked: with their subfolders):"},  // 134
    {"&Ajouter...",
     "&Add..."},  // 135
    {"&Retirer",
     "&Remove"},  // 136
    {"Images adaptées à la &forme de l'écran",
     "Pictures shaped li&ke the screen"},  // 137
    {"Chaque écran reçoit une image de sa forme (portrait ou paysage) tant qu'il en reste",
     "Each screen gets a picture of its own shape (portrait or landscape) while there are any left"},  // 138
}};

}  // namespace orvane
